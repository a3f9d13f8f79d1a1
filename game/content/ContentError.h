#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A content file that cannot be used: names the file, the field path and what was expected.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + problem) {}
};

}  // namespace game
