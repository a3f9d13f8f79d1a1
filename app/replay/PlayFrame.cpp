#include "app/replay/PlayFrame.h"

#include <algorithm>
#include <chrono>

#include "app/input/DeliverInput.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/ui/PausePanelController.h"

namespace app {

namespace {

engine::FloatingJoystick* FindJoystick(engine::Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (auto* j = o->GetComponent<engine::FloatingJoystick>()) return j;
    }
    return nullptr;
}

}  // namespace

void FramePlayer::Apply(const InputEvent& e) {
    if (e.kind != InputEvent::Kind::Pause) {
        DeliverToUi(ui_, e, world_.ui.pausePanel);
        return;
    }
    // A repeated pause or resume is dropped, so the scene hears of changes only.
    if (e.on == paused_) return;
    paused_ = e.on;
    if (paused_) ui_.CancelAll();
    world_.scene.ApplicationPause(paused_);
}

bool FramePlayer::held() const {
    return paused_ || world_.StandsStill();
}

bool FramePlayer::quitRequested() const {
    return world_.ui.pausePanel && world_.ui.pausePanel->QuitRequested();
}

void FramePlayer::Prepare(glm::ivec2 size, glm::vec2 steering) {
    ui_.SetScreenSize(glm::vec2(size));
    // The frame projects to the window's pixels, as the canvas counts them: the arrows at the
    // screen edge are placed before any drawing.
    if (engine::Camera* camera = world_.ui.mainCamera) {
        camera->pixelWidth = size.x;
        camera->pixelHeight = size.y;
    }
    // Looked up until one is found, then kept.
    if (!joystick_) joystick_ = FindJoystick(world_.scene);
    if (joystick_) joystick_->SetAxisOverride(steering);
}

void FramePlayer::Step(double dt) {
    // The pause overlay holds the game as the background does; it still takes pointers.
    if (held()) return;
    // The pilot goes first, so the step uses its latest steering.
    if (pilot_) pilot_->Tick();
    world_.scene.Step(dt);
}

void FramePlayer::Play(const FrameRecord& frame) {
    for (const auto& e : frame.events)
        Apply(e);
    Prepare(frame.size, frame.steering);
    // A frame without a dt delivers its input and moves no time.
    if (frame.dt) Step(*frame.dt);
}

game::PlayerStorage::Clock RecordedCalendar(const engine::Time& time, int64_t startMs) {
    using namespace std::chrono;
    // Held to the years a recording may name, so the nanoseconds of the clock cannot overflow.
    const int64_t ms = std::clamp<int64_t>(startMs, 0, kLastCalendarMs);
    const system_clock::time_point start{duration_cast<system_clock::duration>(milliseconds(ms))};
    return [&time, start] {
        return start +
               duration_cast<system_clock::duration>(duration<double>(time.realtimeSinceStartup));
    };
}

}  // namespace app
