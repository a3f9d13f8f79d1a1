#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text that many records repeat (a material's property names, mesh kinds, texture ids): each
// distinct text is kept once for the process and a record holds a pointer to it. It reads as the
// text it was given; two compare equal when their texts do.
class SharedText {
public:
    SharedText() : text_(&Empty()) {}
    SharedText(std::string_view text) : text_(&Intern(text)) {}  // NOLINT: set like a string
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT: reads as its text
    operator std::string_view() const { return *text_; }    // NOLINT
    std::string_view view() const { return *text_; }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_; }
    friend bool operator==(const SharedText& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }

private:
    static const std::string& Empty();
    // The one copy of that text; stays valid for the life of the process.
    static const std::string& Intern(std::string_view text);

    const std::string* text_;
};

}  // namespace engine
