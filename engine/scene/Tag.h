#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SharedText.h"

namespace engine {

// An object's tag. Tags are few and objects many, so an object holds the one shared copy of its
// text; it reads as the text it was given, "Untagged" until one is set.
class Tag {
public:
    Tag();
    Tag(std::string_view text) : text_(text) {}  // NOLINT: set from text like a string
    Tag(const std::string& text) : Tag(std::string_view(text)) {}  // NOLINT
    Tag(const char* text) : Tag(std::string_view(text)) {}         // NOLINT

    const std::string& str() const { return text_.str(); }
    operator const std::string&() const { return text_.str(); }  // NOLINT: reads as its text
    bool empty() const { return text_.empty(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.text_ == b.text_; }
    friend bool operator==(const Tag& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.text_ == b; }

private:
    SharedText text_;
};

}  // namespace engine
