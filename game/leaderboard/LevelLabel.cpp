/*
 * Turns a level into the text players read, building the digits on the stack and appending them to
 * the string passed in.
 */
#include "game/leaderboard/LevelLabel.h"

#include <charconv>

namespace game {

void AppendShownLevel(std::string& out, int level) {
    // Room for any 32-bit int with its sign, 11 characters at most.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, ShownLevel(level)).ptr;
    out.append(digits, end);
}

std::string LevelLabel(int level) {
    std::string text;
    AppendShownLevel(text, level);
    text.append(" lv.");
    return text;
}

}  // namespace game
