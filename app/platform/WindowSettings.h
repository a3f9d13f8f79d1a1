#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "game/automation/RunOptions.h"

namespace app {

// How the window looked when it was last closed, kept beside the profile (not in it): the
// windowed size and place, and whether it was fullscreen.
struct WindowSettings {
    int width = 540;
    int height = 960;
    // Unset: centred on the first display.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;

    bool operator==(const WindowSettings&) const = default;
};

inline constexpr const char* kWindowSettingsFile = "window.json";

// The stored settings; the defaults when there are none. A damaged file costs one warning naming
// it and the field, and the defaults: the window is never a reason not to start.
WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::ostream& warnings);

// Written through a temporary file, so a crash mid-write leaves the old settings. False with a
// warning when the file cannot be written.
bool SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings,
                        std::ostream& warnings);

// The command line wins over the stored settings: --size sets the size, --fullscreen the state.
WindowSettings WithOverrides(WindowSettings settings, const game::RunOptions& options);

}  // namespace app
