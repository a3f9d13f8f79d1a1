#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Difficulty.h"

namespace game {

// The command line of `abyss`.
struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    bool buy = false;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> tracePath;
    std::optional<std::filesystem::path> screenshotPath;
    std::optional<double> screenshotAt;
    double dt = 1.0 / 60.0;
    std::optional<double> maxSeconds;
    std::optional<int> levels;
    // Stored beside the profile before the game starts.
    std::optional<std::string> nickname;
    // Seconds between what the autoplay pilot sees and its hand on the joystick.
    double reaction = 0.25;
    // How hard the bots contest a level, kept for later runs; unset, the stored choice (at first
    // Normal).
    std::optional<Difficulty> difficulty;
    // Threads the frame splits on, the caller's included: 1 runs it all on one, and so does
    // unset, since the part of a frame that splits is small beside waking the threads (a
    // crowd of 1 000 or 10 000 bots measured slower on 8). A seeded run plays the same with any
    // number. kThreadCap: what the benches try beside one.
    std::optional<int> threads;
    static constexpr int kThreadCap = 8;
    static constexpr int kMaxThreads = 64;
    // The window: --size WxH and --fullscreen win over the size and state it had last time.
    std::optional<std::pair<int, int>> windowSize;
    bool fullscreen = false;
    // Writes each frame's time and input to a file; plays such a file back.
    std::optional<std::filesystem::path> recordPath;
    std::optional<std::filesystem::path> replayPath;
    // A replay plays on a copy of the profile unless this asks it to play on the real one.
    bool intoProfile = false;
    // Writes the game's icon as a PNG and exits.
    std::optional<std::filesystem::path> iconPath;
    // Not a flag: set by a program whose process ends with the run. Once all is saved and
    // synced the world is left to the exit instead of taken apart piece by piece.
    bool processEndsAfter = false;
};

// Parses argv; a wrong flag or value yields an error message instead.
struct ParsedOptions {
    RunOptions options;
    std::string error;
};
ParsedOptions ParseRunOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace game
