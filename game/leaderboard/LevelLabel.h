#pragma once

#include <string>

namespace game {

// Every number a player reads names a level the same way, counting from 1: the rules' level 0
// is "1 lv." on the HUD, over a boss and on the screen-edge arrows alike.
constexpr int ShownLevel(int level) {
    return level + 1;
}

// Appends the shown level's digits, in place: labels placed every frame keep their buffer.
void AppendShownLevel(std::string& out, int level);

// "5 lv." for the rules' level 4.
std::string LevelLabel(int level);

}  // namespace game
