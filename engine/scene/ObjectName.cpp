#include "engine/scene/ObjectName.h"

#include <charconv>
#include <ostream>

namespace engine {

namespace {

// Nine digits always fit below the mark of no number.
constexpr std::size_t kMaxDigits = 9;

}  // namespace

ObjectName::ObjectName(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[text.size() - 1 - digits] >= '0' &&
           text[text.size() - 1 - digits] <= '9')
        ++digits;
    const std::string_view number = text.substr(text.size() - digits);
    // Only a number written one way splits off, so that a text has one form and reads back.
    if (digits == 0 || digits > kMaxDigits || (digits > 1 && number[0] == '0')) {
        stem_ = text;
        return;
    }
    stem_ = text.substr(0, text.size() - digits);
    std::from_chars(number.data(), number.data() + number.size(), number_);
}

std::string ObjectName::str() const {
    std::string text(stem_.view());
    if (number_ != kNoNumber) text += std::to_string(number_);
    return text;
}

bool ObjectName::Equals(std::string_view text) const {
    const std::string_view stem = stem_.view();
    if (number_ == kNoNumber) return text == stem;
    if (text.size() <= stem.size() || text.substr(0, stem.size()) != stem) return false;
    char digits[kMaxDigits + 1];
    const auto end = std::to_chars(digits, digits + sizeof digits, number_).ptr;
    return text.substr(stem.size()) ==
           std::string_view(digits, static_cast<std::size_t>(end - digits));
}

std::ostream& operator<<(std::ostream& out, const ObjectName& name) {
    return out << name.str();
}

}  // namespace engine
