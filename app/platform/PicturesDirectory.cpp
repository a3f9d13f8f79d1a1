/*
 * Settles on one pictures folder and makes sure it exists. PicturesDirectory tries the
 * environment, then hands the text of the user-dirs file to PicturesDirFromUserDirs, then falls
 * back to a folder in the home; the first answer wins and is created if needed. The parsing works
 * on plain text and touches no files.
 */
#include "app/platform/PicturesDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace app {

namespace {

// Unset, empty and relative values all count as not set, so the result never depends on the
// current directory.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    std::filesystem::path p(v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home) {
    std::istringstream lines(text);
    std::string line;
    // The last usable line wins; a later line with a malformed value is skipped and leaves the
    // earlier answer standing.
    std::optional<std::filesystem::path> found;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Trailing spaces and the \r of a Windows line ending would hide the closing quote from
        // the check below.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        // The size check matters for a value that is a single quote mark, which would pass as both
        // the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // The file's format allows only "$HOME/..." or an absolute path.
        if (value == "$HOME") {
            found = home;
        } else if (value.rfind("$HOME/", 0) == 0) {
            // Drops the six characters of "$HOME/", so "$HOME/Bilder" becomes Bilder under home.
            // The slash has to go too: joining a path that starts with one would replace home.
            found = home / value.substr(6);
        } else if (!value.empty() && value.front() == '/') {
            found = std::filesystem::path(value);
        }
    }
    // xdg-user-dir treats a pictures folder that is the home itself as not set.
    if (found && found->lexically_normal() / "" == home.lexically_normal() / "")
        return std::nullopt;
    return found;
}

std::optional<std::filesystem::path> PicturesDirectory(std::string& problem) {
    std::optional<std::filesystem::path> dir = AbsoluteEnv("XDG_PICTURES_DIR");
    const std::optional<std::filesystem::path> home = AbsoluteEnv("HOME");
    if (!dir && home) {
        const std::filesystem::path config =
            AbsoluteEnv("XDG_CONFIG_HOME").value_or(*home / ".config");
        std::ifstream in(config / "user-dirs.dirs");
        if (in) {
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            dir = PicturesDirFromUserDirs(text, *home);
        }
        // Reached when the file is missing, names no usable folder or names the home itself.
        if (!dir) dir = *home / "Pictures";
    }
    if (!dir) {
        problem = "there is no pictures folder: neither XDG_PICTURES_DIR nor HOME is set";
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(*dir, ec);
    if (ec || !std::filesystem::is_directory(*dir)) {
        problem = "cannot create the pictures folder " + dir->string() +
                  (ec ? " (" + ec.message() + ")" : "");
        return std::nullopt;
    }
    return dir;
}

}  // namespace app
