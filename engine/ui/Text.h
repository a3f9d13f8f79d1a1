#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

// A text label drawn in its object's rect. fontSize is in canvas units (the drawer scales it to
// pixels with the canvas); with richText, colour and size tags style parts of it (see
// ParseRichText).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // One line, cut with "…" where it would run past the rect (names in narrow rows).
    bool ellipsis = false;

    // The text as styled runs; parsed again only when text or richText changed.
    const std::vector<TextRun>& runs() const;

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

}  // namespace engine
