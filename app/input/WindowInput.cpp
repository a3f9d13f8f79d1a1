/*
 * Translates SDL events into the game's own input events, with positions in drawable pixels
 * counted from the bottom left. Handle takes events one at a time and passes the results to Send,
 * which gives them to the sink or straight to the UI. Steering is separate: it is read on demand
 * from the keys and the stick as they are now held.
 */
#include "app/input/WindowInput.h"

#include "app/input/DeliverInput.h"
#include "app/platform/Gamepads.h"
#include "app/platform/Window.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PausePanelController.h"

namespace app {

// Opposite keys cancel out. Two keys at right angles give (1, 1), shortened to about (0.71, 0.71)
// so that diagonals are no faster. The longer of keys and stick wins and the keys win a tie, so
// the two never add up.
glm::vec2 CombineSteering(bool left, bool right, bool up, bool down, glm::vec2 stick) {
    glm::vec2 v(0.0f);
    if (left) v.x -= 1.0f;
    if (right) v.x += 1.0f;
    if (up) v.y += 1.0f;
    if (down) v.y -= 1.0f;
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    return glm::length(stick) > glm::length(v) ? stick : v;
}

WindowInput::WindowInput(Window& window, engine::EventSystem& ui, Gamepads& pads)
    : window_(window), ui_(ui), pads_(pads) {
    // Touches come as finger events; their synthesized mouse copies would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The name field reads composed text, not key codes.
    SDL_StartTextInput();
}

void WindowInput::Send(const InputEvent& e) {
    // A sink replaces the direct delivery, so it has to pass the event on itself; doing both would
    // press twice.
    if (sink) {
        sink(e);
        return;
    }
    DeliverToUi(ui_, e, pause_);
}

glm::vec2 WindowInput::ToScreen(float x, float y) const {
    const glm::vec2 drawable = window_.drawableSize();
    // At least 1 by 1, so a window reporting no size does not divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(window_.windowSize()), glm::vec2(1.0f));
    const glm::vec2 scale = drawable / size;
    // SDL counts y down from the top, the UI up from the bottom. With an 800x600 window and a
    // 1600x1200 drawable, (100, 50) becomes (200, 1100).
    return {x * scale.x, drawable.y - y * scale.y};
}

void WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Send({.kind = InputEvent::Kind::Down, .at = mouse_, .pointer = 0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Plain hovering is not sent, but mouse_ is still updated because wheel events take
            // their position from it.
            if (ui_.IsPointerDown(0))
                Send({.kind = InputEvent::Kind::Move, .at = mouse_, .pointer = 0});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Send({.kind = InputEvent::Kind::Up, .at = mouse_, .pointer = 0});
            break;
        case SDL_MOUSEWHEEL:
            Send(
                {.kind = InputEvent::Kind::Scroll,
                 .at = mouse_,
                 .wheel = glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 drawable = window_.drawableSize();
            // Finger positions run from 0 to 1 across the window, so they scale by the drawable
            // size alone.
            const glm::vec2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
            // Pointer 0 is the mouse; fingers follow.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
            if (e.type == SDL_FINGERDOWN)
                Send({.kind = InputEvent::Kind::Down, .at = p, .pointer = id});
            if (e.type == SDL_FINGERMOTION)
                Send({.kind = InputEvent::Kind::Move, .at = p, .pointer = id});
            if (e.type == SDL_FINGERUP)
                Send({.kind = InputEvent::Kind::Up, .at = p, .pointer = id});
            break;
        }
        case SDL_TEXTINPUT:
            if (pause_ && pause_->IsTyping())
                Send({.kind = InputEvent::Kind::Text, .text = e.text.text});
            break;
        case SDL_KEYDOWN:
            // While a name is typed the keys belong to the field, so a "p" does not toggle the
            // pause. This comes before the repeat check, so holding backspace goes on erasing.
            if (pause_ && pause_->IsTyping()) {
                const SDL_Keycode key = e.key.keysym.sym;
                if (key == SDLK_BACKSPACE) Send({.kind = InputEvent::Kind::Erase});
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE)
                    Send({.kind = InputEvent::Kind::Done});
                break;
            }
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_p)
                Send({.kind = InputEvent::Kind::Menu});
            // Acts on the window directly and not through Send, so a sink does not see it.
            if (e.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_RETURN ||
                e.key.keysym.sym == SDLK_KP_ENTER)
                Send({.kind = InputEvent::Kind::Action});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                Send({.kind = InputEvent::Kind::Action});
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                Send({.kind = InputEvent::Kind::Menu});
            break;
        default:
            break;
    }
}

glm::vec2 WindowInput::Steering() const {
    // SDL owns this array and refreshes it as events are pumped, so poll the events first.
    // Scancodes name key positions, which keeps the WASD shape on other keyboard layouts.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return CombineSteering(keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT],
                           keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT],
                           keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP],
                           keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN], pads_.LeftStick());
}

}  // namespace app
