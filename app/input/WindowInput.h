#pragma once

#include <functional>

#include <SDL.h>
#include <glm/glm.hpp>

#include "app/replay/InputEvent.h"

namespace engine {
class EventSystem;
}  // namespace engine

namespace app {

class Gamepads;
class Window;

// One steering direction from the keys held (WASD or arrows) and a pad's left stick: diagonals
// are no faster than straight lines, and the stick wins when pushed further than the keys.
glm::vec2 CombineSteering(bool left, bool right, bool up, bool down, glm::vec2 stick);

// The person's input in a window: mouse and touch become UI pointers (so the joystick is dragged
// as on a phone), Space, Enter and a pad's A press the default control, F11 toggles fullscreen.
class WindowInput {
public:
    WindowInput(Window& window, engine::EventSystem& ui, Gamepads& pads);

    void Handle(const SDL_Event& e);
    // The keyboard and the pad as one joystick value, for the on-screen joystick.
    glm::vec2 Steering() const;
    // Screen pixels, origin bottom-left, from window coordinates.
    glm::vec2 ToScreen(float x, float y) const;

    // When set, the input goes here (to be recorded and then applied) instead of straight to
    // the UI.
    std::function<void(const InputEvent&)> sink;

private:
    void Send(const InputEvent& e);
    Window& window_;
    engine::EventSystem& ui_;
    Gamepads& pads_;
    glm::vec2 mouse_{0.0f};
};

}  // namespace app
