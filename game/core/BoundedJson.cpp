#include "game/core/BoundedJson.h"

#include <vector>

namespace game {

namespace {

// How much of the path to the deep place a message names: enough to find it in the file.
constexpr size_t kShownSteps = 8;

struct Level {
    bool array = false;
    size_t index = 0;
    std::string key;
    bool expectKey = false;
};

std::string PathTo(const std::vector<Level>& levels) {
    std::string path;
    size_t steps = 0;
    for (const Level& l : levels) {
        if (steps == kShownSteps) return path + "...";
        if (l.array) {
            path += '[';
            path += std::to_string(l.index);
            path += ']';
        } else {
            if (!path.empty()) path += ".";
            path += l.key;
        }
        ++steps;
    }
    return path;
}

// The deepest nesting of the text, its strings skipped: shipped and saved files are far from the
// limit, so most texts need no more than this one quick pass.
int DeepestNesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            while (p < end) {
                const char s = *p++;
                if (s == '\\') {
                    if (p < end) ++p;
                } else if (s == '"') {
                    break;
                }
            }
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string NestingProblem(std::string_view text, int maxDepth) {
    if (DeepestNesting(text) <= maxDepth) return "";
    // The open containers, innermost last; each knows where inside it the scan is.
    std::vector<Level> open;
    bool inString = false;
    bool escaped = false;
    std::string key;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                if (!open.empty() && !open.back().array && open.back().expectKey) {
                    open.back().key = Shortened(key, 40);
                    open.back().expectKey = false;
                }
            } else if (key.size() <= 40) {
                key += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                key.clear();
                break;
            case '[':
            case '{':
                if (static_cast<int>(open.size()) >= maxDepth) {
                    return "nested deeper than " + std::to_string(maxDepth) + " levels" +
                           (open.size() > 1 ? " at " + PathTo(open) : "");
                }
                open.push_back({.array = c == '[', .expectKey = c == '{'});
                break;
            case ']':
            case '}':
                if (!open.empty()) open.pop_back();
                break;
            case ',':
                if (!open.empty()) {
                    ++open.back().index;
                    open.back().expectKey = !open.back().array;
                }
                break;
            default:
                break;
        }
    }
    return "";
}

nlohmann::json ParseBounded(std::string_view text, std::string& problem) {
    problem = NestingProblem(text);
    if (!problem.empty()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::string Shortened(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    const size_t room = limit > 3 ? limit - 3 : 0;
    size_t cut = room;
    // Back to the first byte of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string ShownJson(const nlohmann::json& value, size_t limit) {
    // Invalid UTF-8 in a string must not make the message itself throw.
    return Shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

}  // namespace game
