/*
 * Measures text word by word and packs it into lines, each a range of pieces, each piece a range
 * of characters in one shared string. Both ranges are indices, so they survive the storage
 * growing. A build clears the old layout, adds its runs in turn to the last open line, then
 * settles the line heights; cutting to one line with an ellipsis comes after that. Characters,
 * pieces and lines are stored in reading order, which is what lets a line grow, or be cut, at the
 * back of the arrays.
 */
#include "app/ui/TextLayout.h"

#include <algorithm>

#include <imgui.h>

namespace app {

namespace {

unsigned Colour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
               std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

// The huge limit and the zero wrap width make ImGui measure the whole text as one line.
float Width(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, 1e9f, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

void TextLayout::Clear() {
    glyphs_.clear();
    pieces_.clear();
    lines_.clear();
    // AddRun writes to the last line, so one has to exist even for empty text.
    lines_.push_back({});
    height_ = 0.0f;
}

void TextLayout::Build(ImFont* font, std::span<const engine::TextRun> runs, float baseSize,
                       glm::vec4 baseColour, float scale, float maxWidth) {
    Clear();
    for (const engine::TextRun& run : runs)
        AddRun(font, run.text, run.color, run.size, baseSize, baseColour, scale, maxWidth);
    Finish(baseSize, scale);
}

void TextLayout::BuildPlain(ImFont* font, std::string_view text, float baseSize,
                            glm::vec4 baseColour, float scale, float maxWidth) {
    Clear();
    AddRun(font, text, std::nullopt, std::nullopt, baseSize, baseColour, scale, maxWidth);
    Finish(baseSize, scale);
}

void TextLayout::AddRun(ImFont* font, std::string_view text, std::optional<glm::vec4> runColour,
                        std::optional<float> runSize, float baseSize, glm::vec4 baseColour,
                        float scale, float maxWidth) {
    const float size = runSize.value_or(baseSize) * scale;
    // ImGui reads a size of 0 as its default size; a run that small shows nothing.
    if (size < 0.5f) return;
    glm::vec4 c = runColour.value_or(baseColour);
    // A fading base fades coloured runs too: a run alpha of 0.5 under a base alpha of 0.5 gives
    // 0.25.
    if (runColour) c.w *= baseColour.w;
    const unsigned colour = Colour(c);
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            lines_.push_back({static_cast<uint32_t>(pieces_.size()), 0, 0.0f, 0.0f});
            ++at;
            continue;
        }
        // The next word with the spaces before it.
        size_t end = at;
        while (end < text.size() && text[end] == ' ')
            ++end;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        std::string_view word = text.substr(at, end - at);
        float w = Width(font, size, word);
        Line* line = &lines_.back();
        // A word moves to a new line only when this one has some width, so a word wider than
        // maxWidth stays whole. With maxWidth 100, a line at 80 and a word of 30 make 110, past
        // 100.5, and break.
        if (line->width > 0.0f && line->width + w > maxWidth + 0.5f) {
            lines_.push_back({static_cast<uint32_t>(pieces_.size()), 0, 0.0f, 0.0f});
            line = &lines_.back();
            // Spaces at a break are dropped; a word of nothing but spaces ends up empty and stores
            // no piece.
            const size_t first = word.find_first_not_of(' ');
            word = first == std::string_view::npos ? std::string_view() : word.substr(first);
            w = Width(font, size, word);
        }
        if (!word.empty()) {
            // Pieces are stored in order, so the line's last piece ends the characters.
            if (line->count > 0 && pieces_.back().size == size && pieces_.back().colour == colour) {
                glyphs_.append(word);
                pieces_.back().end = static_cast<uint32_t>(glyphs_.size());
                pieces_.back().width += w;
            } else {
                const auto begin = static_cast<uint32_t>(glyphs_.size());
                glyphs_.append(word);
                pieces_.push_back({begin, static_cast<uint32_t>(glyphs_.size()), size, colour, w});
                ++line->count;
            }
            line->width += w;
        }
        line->height = std::max(line->height, size);
        at = end;
    }
}

void TextLayout::Ellipsize(ImFont* font, float maxWidth) {
    if (lines_.empty()) return;
    if (lines_.size() == 1 && lines_.front().width <= maxWidth + 0.5f) return;
    lines_.resize(1);
    Line& line = lines_.front();
    pieces_.resize(line.first + line.count);
    height_ = line.height;
    if (line.count == 0) return;
    glyphs_.resize(pieces_.back().end);
    constexpr std::string_view kDots = "\xE2\x80\xA6";
    const float dots = Width(font, pieces_.back().size, kDots);
    while (line.count > 0 && line.width + dots > maxWidth + 0.5f) {
        Piece& p = pieces_.back();
        // This piece is used up, so the cutting goes on in the one before it.
        if (p.end == p.begin) {
            pieces_.pop_back();
            --line.count;
            continue;
        }
        // Back over a whole UTF-8 character: continuation bytes are 10xxxxxx.
        uint32_t cut = p.end - 1;
        while (cut > p.begin && (static_cast<unsigned char>(glyphs_[cut]) & 0xC0) == 0x80)
            --cut;
        glyphs_.resize(cut);
        p.end = cut;
        const float w =
            Width(font, p.size, std::string_view(glyphs_).substr(p.begin, p.end - p.begin));
        line.width += w - p.width;
        p.width = w;
    }
    // There was no room even for the dots, so the line is left empty.
    if (line.count == 0) return;
    Piece& last = pieces_.back();
    glyphs_.append(kDots);
    last.end = static_cast<uint32_t>(glyphs_.size());
    last.width += dots;
    line.width += dots;
}

void TextLayout::Finish(float baseSize, float scale) {
    for (Line& line : lines_) {
        // No run gave this line a height, as between two newlines, so it takes the base text's.
        if (line.height == 0.0f) line.height = baseSize * scale;
        height_ += line.height;
    }
}

}  // namespace app
