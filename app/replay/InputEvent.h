#pragma once

#include <glm/glm.hpp>

namespace app {

// One thing the game read from the person in a frame, in the order it came: a pointer (mouse or
// finger) going down, moving or up, a wheel turn, the default control pressed (Space, Enter, a
// pad's A), or the window going away or coming back (which pauses play).
struct InputEvent {
    enum class Kind { Down, Move, Up, Scroll, Action, Pause };
    Kind kind = Kind::Action;
    glm::vec2 at{0.0f};  // screen pixels, origin bottom-left
    int pointer = 0;
    glm::vec2 wheel{0.0f};
    bool on = false;  // Pause: paused or resumed

    bool operator==(const InputEvent&) const = default;
};

}  // namespace app
