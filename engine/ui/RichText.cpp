/*
 * Turns marked-up text into runs that each have one colour and one size, in a single left-to-right
 * scan. At a '<' the scan asks ReadTag for a complete tag; when one is found and can act, the
 * literal text before it is flushed under the styles open so far, and only then does the stack of
 * open colours or sizes change. Whatever is not such a tag stays in the literal stretch and is
 * copied as it stands.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// ASCII letters only, so the result does not depend on the locale and the bytes of multi-byte
// UTF-8 characters pass unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The size must equal the number of entries: a spare one would have an empty name, and empty text
// would then match it and come out black.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x00008b}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// The whole string must be the number, so 12px fails at ptr != end. Fixed format takes no
// exponent; from_chars also reads inf and nan, which the last two tests turn away.
std::optional<float> ParsePositive(std::string_view s) {
    float v = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

enum class TagKind { Color, Size };

struct Tag {
    TagKind kind;
    bool closing;
    glm::vec4 color{1.0f};
    float size = 0;
    size_t length;  // characters from '<' to '>' inclusive
};

// The tag starting at text[at] == '<', or nothing when it is not one we understand.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
    size_t end = at + 1;
    // Stopping at a second '<' makes the first one literal and gives the second its own try, so a
    // stray '<' does not swallow a good tag after it. It also keeps the scan linear, as no stretch
    // is searched twice for a tag's end.
    while (end < text.size() && text[end] != '>' && text[end] != '<')
        ++end;
    if (end >= text.size() || text[end] != '>') return std::nullopt;
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag{};
    // For size=20 in angle brackets at 0, end is 8 and the length 9, which takes the scan just
    // past the '>'.
    tag.length = end - at + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (EqualsNoCase(body, "color")) {
            tag.kind = TagKind::Color;
        } else if (EqualsNoCase(body, "size")) {
            tag.kind = TagKind::Size;
        } else {
            return std::nullopt;
        }
        return tag;
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (EqualsNoCase(name, "color")) {
        const auto c = ParseHtmlColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
    } else if (EqualsNoCase(name, "size")) {
        const auto s = ParsePositive(value);
        if (!s) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *s;
    } else {
        return std::nullopt;
    }
    return tag;
}

// The open tags' values: the first few in place, deeper nesting on the heap.
template <typename T>
class SmallStack {
public:
    bool empty() const { return size_ == 0; }
    // Needs a non-empty stack. With 8 values the top is inPlace_[7]; with 9 it is the single entry
    // in deeper_.
    const T& back() const { return size_ <= kInPlace ? inPlace_[size_ - 1] : deeper_.back(); }
    void push_back(const T& v) {
        if (size_ < kInPlace) {
            inPlace_[size_] = v;
        } else {
            deeper_.push_back(v);
        }
        ++size_;
    }
    void pop_back() {
        if (size_ > kInPlace) deeper_.pop_back();
        --size_;
    }

private:
    static constexpr size_t kInPlace = 8;
    std::array<T, kInPlace> inPlace_{};
    std::vector<T> deeper_;
    size_t size_ = 0;
};

}  // namespace

std::optional<glm::vec4> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given. FF8000 gives 1, 128/255 (about 0.502) and
        // 0.
        glm::vec4 c{1.0f};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return c;
    }
    for (const NamedColor& n : kNamedColors) {
        if (EqualsNoCase(text, n.name)) {
            return glm::vec4(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                             static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                             static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

// The text must not point into the strings of runs, which are overwritten while it is still being
// read. count is how many runs this call has filled; entries past it are left from earlier use
// until the final resize.
void ParseRichText(std::string_view text, std::vector<TextRun>& runs) {
    SmallStack<glm::vec4> colors;
    SmallStack<float> sizes;
    size_t count = 0;
    // The literal text since the last tag acted on, made a run (or added to the last one, when
    // its style is the same) at the next such tag and at the end. Runs already in the list are
    // filled again, so their strings keep their room.
    const auto flush = [&](std::string_view literal) {
        if (literal.empty()) return;
        std::optional<glm::vec4> color;
        std::optional<float> size;
        if (!colors.empty()) color = colors.back();
        if (!sizes.empty()) size = sizes.back();
        // A pair of tags around nothing leaves no seam: with "a" before it and "b" after it, the
        // style at "b" is the same as at "a" again, so "b" is appended and one run "ab" results.
        if (count > 0 && runs[count - 1].color == color && runs[count - 1].size == size) {
            runs[count - 1].text += literal;
            return;
        }
        if (count == runs.size()) runs.emplace_back();
        TextRun& run = runs[count++];
        run.text.assign(literal);
        run.color = color;
        run.size = size;
    };

    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (const auto tag = ReadTag(text, i)) {
                const bool isColor = tag->kind == TagKind::Color;
                // Such a closing tag falls through to ++i, so its characters join the literal
                // text.
                const bool nothingToClose =
                    tag->closing && (isColor ? colors.empty() : sizes.empty());
                if (!nothingToClose) {
                    // Flushed first because flush reads the tops of the stacks, and the text
                    // before the tag belongs to the old style.
                    flush(text.substr(start, i - start));
                    if (tag->closing && isColor) {
                        colors.pop_back();
                    } else if (tag->closing) {
                        sizes.pop_back();
                    } else if (isColor) {
                        colors.push_back(tag->color);
                    } else {
                        sizes.push_back(tag->size);
                    }
                    i += tag->length;
                    start = i;
                    continue;
                }
            }
        }
        ++i;
    }
    flush(text.substr(start));
    // Drops runs left over from a longer earlier parse.
    runs.resize(count);
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    ParseRichText(text, runs);
    return runs;
}

}  // namespace engine
