#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Outside JSON (content, the profile record, recordings, window settings) is checked here before
// a value is built from it. nlohmann's parser is iterative, but copying, dumping and destroying a
// value recurse once per level: text nested 100 000 deep would overflow the stack. No file the
// game writes or ships comes near this depth.
inline constexpr int kMaxJsonDepth = 128;

// Where the text nests deeper than `maxDepth` ("nested deeper than 128 levels at
// arena.min[0][0]..."), found by scanning its brackets outside strings; empty when it does not.
// Text that is no JSON at all is left for the parser to refuse.
std::string NestingProblem(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses text whose depth was checked; discarded (as nlohmann's non-throwing parse) when it is no
// JSON, with `problem` saying why when the nesting was refused.
nlohmann::json ParseBounded(std::string_view text, std::string& problem);

// At most `limit` bytes of `text`, cut at a character's start and marked "..." when cut: a message
// quoting outside data stays one readable line however large the data.
std::string Shortened(std::string_view text, size_t limit = 120);

// A value as the file spells it, shortened.
std::string ShownJson(const nlohmann::json& value, size_t limit = 60);

}  // namespace game
