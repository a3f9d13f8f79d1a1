/*
 * Puts a Range into words for error messages, leaving out a bound that still has its default
 * extreme value.
 */
#include "game/content/Range.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Ten significant digits without trailing zeros: 100 gives "100" and 0.5 gives "0.5".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace

std::string Range::Describe(bool whole) const {
    const bool low = min > -std::numeric_limits<double>::max();
    const bool high = max < std::numeric_limits<double>::max();
    std::string text = whole ? "a whole number" : "a number";
    if (low && high && !aboveMin) {
        text += " in " + Number(min) + ".." + Number(max);
    } else {
        // With only min set, to 3, the text is "a number of at least 3".
        if (low) text += (aboveMin ? " above " : " of at least ") + Number(min);
        if (low && high) text += " and";
        if (high) text += " at most " + Number(max);
    }
    if (!note.empty()) text += " (" + note + ")";
    return text;
}

}  // namespace game
