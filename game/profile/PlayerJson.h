#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // As above; values of the right type but out of range (a date past 2200, negative coins,
    // an unknown skin) are read as the nearest sound value, and `adjusted` lists each one
    // ("playerCoins -5 read as 0"), empty when nothing was. At most kMaxNotes are listed, then
    // one "and N more". Given `now` (a file time), a rate prompt answered later than now reads
    // as answered now: a clock set wrong once must not keep the prompt away for good.
    static bool Read(std::string_view text, Player& out, std::string& error,
                     std::vector<std::string>& adjusted, std::optional<int64_t> now = {});

    static constexpr size_t kMaxNotes = 8;
};

}  // namespace game
