#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A stretch of text in one style. An absent colour or size means the text component's own.
struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;
    std::optional<float> size;

    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags (names in any case, values optionally quoted):
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>
//   <size=N> ... </size>          N a positive number, in the text's font units
// Tags nest; a closing tag ends the innermost open tag of its kind, and tags still open at the
// end apply to the end. Anything else, an unknown tag, a bad value, a closing tag with nothing
// to close, a '<' without its '>', is literal text. Adjacent runs of one style are merged and
// empty runs dropped, so plain text is one run and empty text none.
std::vector<TextRun> ParseRichText(std::string_view text);
// The same into runs, whose strings are filled again in place (no allocation once they are big
// enough).
void ParseRichText(std::string_view text, std::vector<TextRun>& runs);

// "#RRGGBB", "#RRGGBBAA" or a colour name (aqua, black, blue, brown, cyan, darkblue, fuchsia,
// green, grey, gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver,
// teal, white, yellow), in any case. Channels are 0..1.
std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

}  // namespace engine
