#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::runs() const {
    if (parsed_ && parsedRich_ == richText && parsedText_ == text) return runs_;
    if (richText) {
        runs_ = ParseRichText(text);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back({text, std::nullopt, std::nullopt});
    }
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

}  // namespace engine
