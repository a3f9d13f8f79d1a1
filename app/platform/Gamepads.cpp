/*
 * Keeps the open controllers in pads_, which owns the handles: the constructor and Handle open
 * them, Handle closes one that is unplugged, and the destructor closes the rest before it shuts
 * the subsystem down. LeftStick and Rumble only walk that list, so with no pads they give a zero
 * vector and false.
 */
#include "app/platform/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kDeadZone = 0.2f;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

}  // namespace

Gamepads::Gamepads() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    }
}

Gamepads::~Gamepads() {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            // SDL also announces pads that were present at the start, and opening one again gives
            // the same pointer, so this search keeps duplicates out.
            if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
        }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal, which holds an instance id; for an added pad it is a device index. The
        // two are not interchangeable.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(pads_.begin(), pads_.end(), pad);
        if (it != pads_.end()) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
        }
        return true;
    }
    return false;
}

glm::vec2 Gamepads::LeftStick() const {
    for (SDL_GameController* pad : pads_) {
        // SDL's stick y grows downwards, so it is negated.
        glm::vec2 v(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        const float length = glm::length(v);
        if (length <= kDeadZone) continue;
        // Rescales so that movement starts from 0 at the dead zone's edge: a length of 0.6 becomes
        // 0.4 / 0.8 = 0.5. Corners longer than 1 are capped at 1.
        v *= std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone)) / length;
        return v;
    }
    return glm::vec2(0.0f);
}

bool Gamepads::Rumble(long milliseconds) {
    bool any = false;
    for (SDL_GameController* pad : pads_) {
        if (!SDL_GameControllerHasRumble(pad)) continue;
        // Clamped before the cast, since a negative duration would wrap to a huge unsigned one.
        const Uint32 ms = static_cast<Uint32>(std::clamp(milliseconds, 0L, 5000L));
        SDL_GameControllerRumble(pad, 0xB000, 0xFFFF, ms);
        any = true;
    }
    return any;
}

}  // namespace app
