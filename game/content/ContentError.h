#pragma once

#include <stdexcept>
#include <string>

#include "game/core/BoundedJson.h"

namespace game {

// A content file that cannot be used: names the file, the field path and what was expected.
// The path and the problem may quote the file (a key, a name), so both are shortened: a damaged
// file of any size gets a message of one line.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(file + ": " + (path.empty() ? "" : Shortened(path, 200) + ": ") +
                             Shortened(problem, 400)) {}
};

}  // namespace game
