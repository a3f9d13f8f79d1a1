#pragma once

#include <cstdint>

#include "app/replay/InputEvent.h"
#include "app/replay/Recording.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/LobbyPilot.h"
#include "game/profile/PlayerStorage.h"
#include "game/scene/GameWorld.h"

namespace engine {
class FloatingJoystick;
}  // namespace engine

namespace app {

// The game's side of one frame, the same in a window and in a replay, so a recording plays
// back to the same run: the input in order, the screen's size, the steering, then the step.
class FramePlayer {
public:
    FramePlayer(game::GameWorld& world, engine::EventSystem& ui, game::LobbyPilot* pilot)
        : world_(world), ui_(ui), pilot_(pilot) {}

    void Apply(const InputEvent& e);
    // Before the step: the screen the UI and the camera measure, and the steering.
    void Prepare(glm::ivec2 size, glm::vec2 steering);
    // No step while the game stands still.
    void Step(double dt);
    // A whole recorded frame.
    void Play(const FrameRecord& frame);
    bool paused() const { return paused_; }

private:
    game::GameWorld& world_;
    engine::EventSystem& ui_;
    game::LobbyPilot* pilot_;
    engine::FloatingJoystick* joystick_ = nullptr;
    bool paused_ = false;
};

// The calendar of a recorded run: the day it was recorded plus the run's real time, so the dates
// a run writes into the profile come back in its replay.
game::PlayerStorage::Clock RecordedCalendar(const engine::Time& time, int64_t startMs);

}  // namespace app
