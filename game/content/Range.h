#pragma once

#include <limits>
#include <string>

namespace game {

// The values an authored number may take. A reader passes one to JsonReader::Read, which
// refuses a value outside it with the value found and what was expected ("is -4, expected a
// number above 0 and at most 100"). NaN and the infinities lie in no range.
struct Range {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool aboveMin = false;  // min itself is excluded
    std::string note;       // why the bounds are what they are, appended in brackets

    // Above 0, at most `max`: durations, speeds, sizes.
    static Range Positive(double max) { return {0, max, true, {}}; }
    // 0 up to `max`: multipliers, rewards, counts that may be none.
    static Range NonNegative(double max) { return {0, max, false, {}}; }
    // Both ends included.
    static Range Between(double min, double max) { return {min, max, false, {}}; }
    // Colour channels and other fractions.
    static Range Fraction() { return {0, 1, false, {}}; }

    Range Because(std::string why) const {
        Range r = *this;
        r.note = std::move(why);
        return r;
    }

    bool Contains(double v) const {
        if (!(v >= min) || !(v <= max)) return false;  // also refuses NaN
        return !aboveMin || v > min;
    }

    // "a number above 0 and at most 100", "a whole number in 1..10 (MaxPlayerLevel)".
    std::string Describe(bool whole) const;
};

}  // namespace game
