#pragma once

#include <string>
#include <string_view>

namespace engine {

// An object's tag. Tags are few and objects many, so each distinct text is kept once for the
// process and an object holds a pointer to it; it reads as the text it was given.
class Tag {
public:
    Tag();
    Tag(std::string_view text) : text_(&Intern(text)) {}  // NOLINT: set from text like a string
    Tag(const std::string& text) : Tag(std::string_view(text)) {}  // NOLINT
    Tag(const char* text) : Tag(std::string_view(text)) {}         // NOLINT

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT: reads as its text
    bool empty() const { return text_->empty(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.text_ == b.text_; }
    friend bool operator==(const Tag& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return *a.text_ == b; }

private:
    // The one copy of that text; stays valid for the life of the process.
    static const std::string& Intern(std::string_view text);

    const std::string* text_;
};

}  // namespace engine
