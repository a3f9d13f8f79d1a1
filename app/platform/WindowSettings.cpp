/*
 * Reads and writes the window's size, place and fullscreen state as a small JSON object, and lays
 * command-line choices over them. Loading passes its gates in order: a small plain file, text that
 * parses to an object, then each present field's type and range. The first gate to fail fills one
 * problem string, which becomes a single warning and a full set of defaults. Saving fills a
 * temporary file beside the real one and renames it into place.
 */
#include "app/platform/WindowSettings.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/core/BoundedJson.h"

namespace app {

namespace {

// Smaller than this nobody can use the window; larger is no screen anyone has.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
// 1048576 pixels either way from zero; a place may be negative, as on a display left of the first
// one.
constexpr int kMaxOffset = 1 << 20;

// An absent field succeeds and leaves `out` at the default it came with. The range is tested as
// long long before narrowing, so 5000000000 is refused rather than cut down to some int.
bool ReadSide(const nlohmann::json& j, const char* field, int& out, std::string& problem) {
    if (!j.contains(field)) return true;
    const auto& v = j[field];
    if (!v.is_number_integer() || v.get<long long>() < kMinSide || v.get<long long>() > kMaxSide) {
        problem = std::string("\"") + field + "\" must be a whole number from " +
                  std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
        return false;
    }
    out = v.get<int>();
    return true;
}

// Same contract as ReadSide, but an absent field leaves the optional unset, which means no stored
// place.
bool ReadOffset(const nlohmann::json& j, const char* field, std::optional<int>& out,
                std::string& problem) {
    if (!j.contains(field)) return true;
    const auto& v = j[field];
    if (!v.is_number_integer() || v.get<long long>() < -kMaxOffset ||
        v.get<long long>() > kMaxOffset) {
        problem = std::string("\"") + field + "\" must be a whole number of pixels";
        return false;
    }
    out = v.get<int>();
    return true;
}

// The settings are five fields; a file much larger is not settings.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

// The file's text, or why there is none to read. Only a plain file is opened: a folder cannot be
// read, and a FIFO or a device would block the start or never end.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& file,
                                            std::string& problem) {
    // With an error code these calls report failure instead of throwing; a status that could not
    // be had is neither folder nor regular file, so it ends as "is not a plain file".
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a plain file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileSize) {
        problem = ec ? "cannot be read" : "is larger than window settings ever are";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // The buffer has the measured size, at most 64 KiB. A file that shrank since then makes the
    // read fall short and fail; an empty one passes and is left to the parser.
    std::string text(static_cast<size_t>(size), '\0');
    // A file that grew since it was measured is cut at the size it had.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace

WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::ostream& warnings) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    WindowSettings s;
    std::string problem;
    const std::optional<std::string> text = ReadSettingsText(file, problem);
    std::string deep;
    // Without text, j is only a placeholder. The chain below therefore tests text first, then the
    // parser's own complaint, and looks into j last.
    const nlohmann::json j =
        text ? game::ParseBounded(*text, deep) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!text) {
        // ReadSettingsText said why.
    } else if (!deep.empty()) {
        problem = "is " + deep;
    } else if (j.is_discarded() || !j.is_object()) {
        problem = "is not a JSON object";
    } else if (ReadSide(j, "width", s.width, problem) && ReadSide(j, "height", s.height, problem) &&
               ReadOffset(j, "x", s.x, problem) && ReadOffset(j, "y", s.y, problem)) {
        if (j.contains("fullscreen")) {
            if (j["fullscreen"].is_boolean()) {
                s.fullscreen = j["fullscreen"].get<bool>();
            } else {
                problem = "\"fullscreen\" must be true or false";
            }
        }
    }
    if (!problem.empty()) {
        warnings << "warning: the window settings " << file.string() << ": " << problem
                 << "; the window opens as at first start\n";
        return {};
    }
    // A place without its other half says nothing.
    if (s.x.has_value() != s.y.has_value()) s.x = s.y = std::nullopt;
    return s;
}

bool SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings,
                        std::ostream& warnings) {
    // The ordered type keeps the keys in the order they are added here; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json j;
    j["width"] = settings.width;
    j["height"] = settings.height;
    // The place is written as a pair or not at all, matching the loader, which drops half a place.
    if (settings.x && settings.y) {
        j["x"] = *settings.x;
        j["y"] = *settings.y;
    }
    j["fullscreen"] = settings.fullscreen;
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        // A failed open, write or flush all show up in this one test, and the old settings are
        // still untouched.
        if (!out.flush()) {
            warnings << "warning: cannot write the window settings " << temp.string() << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        warnings << "warning: cannot write the window settings " << file.string() << " ("
                 << ec.message() << ")\n";
        // This call overwrites ec, so the rename's message has to be printed first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

WindowSettings WithOverrides(WindowSettings settings, const game::RunOptions& options) {
    if (options.windowSize) {
        settings.width = options.windowSize->first;
        settings.height = options.windowSize->second;
    }
    // The option can only switch fullscreen on; without it, a stored fullscreen state stays.
    if (options.fullscreen) settings.fullscreen = true;
    return settings;
}

}  // namespace app
