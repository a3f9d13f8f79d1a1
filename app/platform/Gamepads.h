#pragma once

#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace app {

// The game controllers plugged in: the left stick steers, A presses, and vibration rumbles the
// pads that can.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens and closes pads as they come and go; true when the event was about a pad.
    bool Handle(const SDL_Event& event);
    // The left stick of the first pad that is pushed, y up, dead zone removed.
    glm::vec2 LeftStick() const;
    // Rumbles every pad with rumble for the duration; false when none has rumble.
    bool Rumble(long milliseconds);

private:
    std::vector<SDL_GameController*> pads_;
    bool ready_ = false;
};

}  // namespace app
