#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/scene/SharedText.h"

namespace engine {

// An object's name. A level's names repeat (every bot has its "Body") or differ only in a number
// at their end (its props, "rock_17"), so a name is held as the shared text before that number
// and the number: 12 bytes, where a string took 32 and a heap block for a long name. It reads as
// the text it was given; a number written with a leading zero, or too long for 32 bits, stays in
// the shared text.
class ObjectName {
public:
    ObjectName() = default;
    ObjectName(std::string_view text);                                           // NOLINT
    ObjectName(const std::string& text) : ObjectName(std::string_view(text)) {}  // NOLINT
    ObjectName(const char* text) : ObjectName(std::string_view(text)) {}         // NOLINT

    std::string str() const;
    operator std::string() const { return str(); }  // NOLINT: reads as its text
    bool empty() const { return number_ == kNoNumber && stem_.empty(); }

    friend bool operator==(const ObjectName& a, const ObjectName& b) {
        return a.stem_ == b.stem_ && a.number_ == b.number_;
    }
    friend bool operator==(const ObjectName& a, std::string_view b) { return a.Equals(b); }
    friend bool operator==(const ObjectName& a, const std::string& b) { return a.Equals(b); }
    friend bool operator==(const ObjectName& a, const char* b) { return a.Equals(b); }
    // Joined with text like a string: a name made from another's.
    friend std::string operator+(const ObjectName& a, std::string_view b) { return a.str() += b; }
    friend std::string operator+(std::string_view a, const ObjectName& b) {
        return std::string(a) += b.str();
    }

private:
    static constexpr uint32_t kNoNumber = UINT32_MAX;

    bool Equals(std::string_view text) const;

    SharedText stem_;
    uint32_t number_ = kNoNumber;
};

std::ostream& operator<<(std::ostream& out, const ObjectName& name);

}  // namespace engine
