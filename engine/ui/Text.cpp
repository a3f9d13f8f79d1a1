/*
 * Caches the parse of a label, comparing the text and the richText switch with copies from the
 * last parse, since both fields can be written directly.
 */
#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::runs() const {
    if (parsed_ && parsedRich_ == richText && parsedText_ == text) return runs_;
    if (richText) {
        ParseRichText(text, runs_);
    } else {
        runs_.resize(text.empty() ? 0 : 1);
        if (!text.empty()) {
            runs_[0].text = text;
            runs_[0].color.reset();
            runs_[0].size.reset();
        }
    }
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

}  // namespace engine
