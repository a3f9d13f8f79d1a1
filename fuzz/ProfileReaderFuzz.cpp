// The stored profile: any bytes either read as a record or are refused, never crash; a record
// that is accepted is sound, so it saves and reads back unchanged with nothing to adjust.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/profile/PlayerJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::Player player;
    std::string error;
    std::vector<std::string> adjusted;
    if (!game::PlayerJson::Read(text, player, error, adjusted)) {
        FUZZ_CHECK(!error.empty(), "a refused record says why");
        return 0;
    }
    const std::string saved = game::PlayerJson::Write(player);
    game::Player again;
    std::vector<std::string> adjustedAgain;
    FUZZ_CHECK(game::PlayerJson::Read(saved, again, error, adjustedAgain),
               "a saved record reads back");
    FUZZ_CHECK(adjustedAgain.empty(), "a saved record holds only sound values");
    FUZZ_CHECK(game::PlayerJson::Write(again) == saved, "a saved record reads back unchanged");
    FUZZ_CHECK(player.PlayerCoins() >= 0, "the balance is never negative");
    FUZZ_CHECK(player.PlayerCurrentMission >= 1, "the level number starts at 1");
    return 0;
}
