#pragma once

#include <string>
#include <string_view>

#include "game/profile/Player.h"

namespace game {

// The saved form of the profile: compact JSON with the record's keys in their fixed order.
class PlayerJson {
public:
    // owedCoins: coins earned but not yet credited, stored with the balance.
    static std::string Write(const Player& player, int owedCoins = 0);

    // Fills `out` from the text. Keys that are missing keep out's values (a new profile's);
    // text that is not a readable record leaves `out` untouched and says why in `error`.
    static bool Read(std::string_view text, Player& out, std::string& error);
};

}  // namespace game
