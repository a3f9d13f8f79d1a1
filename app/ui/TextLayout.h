#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RichText.h"

struct ImFont;

namespace app {

// Styled text broken into lines of pieces (one size and colour each) for the drawer. The storage
// is kept from one layout to the next, so laying a text out again allocates only when it grows
// past anything it held before.
class TextLayout {
public:
    struct Piece {
        uint32_t begin = 0, end = 0;  // the piece's characters in text()
        float size = 0.0f;
        unsigned colour = 0;
        float width = 0.0f;
    };
    struct Line {
        uint32_t first = 0, count = 0;  // the line's pieces
        float width = 0.0f;
        float height = 0.0f;
    };

    // Breaks the runs into lines: at newlines, and between words where a line would pass
    // maxWidth. A run's size (else baseSize) times scale is its pixel size; its colour, alpha
    // times the base's, or else the base colour.
    void Build(ImFont* font, std::span<const engine::TextRun> runs, float baseSize,
               glm::vec4 baseColour, float scale, float maxWidth);
    // The same for text in one run of the base style.
    void BuildPlain(ImFont* font, std::string_view text, float baseSize, glm::vec4 baseColour,
                    float scale, float maxWidth);

    // Keeps the first line only and cuts it, whole characters from its end, until it fits
    // maxWidth with "…" after it. A line that fits is left as it is.
    void Ellipsize(ImFont* font, float maxWidth);
    // The characters the layout shows, in order.
    std::string_view text() const { return glyphs_; }

    const std::vector<Line>& lines() const { return lines_; }
    std::span<const Piece> pieces(const Line& line) const {
        return std::span<const Piece>(pieces_).subspan(line.first, line.count);
    }
    const char* begin(const Piece& p) const { return glyphs_.data() + p.begin; }
    const char* end(const Piece& p) const { return glyphs_.data() + p.end; }
    // The lines' heights added up.
    float height() const { return height_; }

private:
    void Clear();
    void AddRun(ImFont* font, std::string_view text, std::optional<glm::vec4> runColour,
                std::optional<float> runSize, float baseSize, glm::vec4 baseColour, float scale,
                float maxWidth);
    void Finish(float baseSize, float scale);

    std::string glyphs_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    float height_ = 0.0f;
};

}  // namespace app
