/*
 * Plays the menus and steers by sending pointer events to the UI's event system. Each `Tick` takes
 * the first step that applies: release a held tap, work the result screen, let the shopper act,
 * then touch the lobby. Waits run on real time since startup, and a start time of -1 means that no
 * wait is running. Steering has its own pointer, so it doesn't mix with taps.
 */
#include "game/automation/LobbyPilot.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameWorld.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/RatePopupController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/TopListLevelEnd.h"

namespace game {

namespace {

bool Shown(const engine::GameObject* container) {
    return container && container->activeInHierarchy();
}

}  // namespace

bool LobbyPilot::LobbyShown() const {
    const MainPanelController* main = world_.ui.mainPanel;
    return main && Shown(main->panelContainer);
}

bool LobbyPilot::HudShown() const {
    const GamePanelController* hud = world_.ui.gamePanel;
    return hud && Shown(hud->panelContainer);
}

bool LobbyPilot::ResultShown() const {
    const ResultPanelController* result = world_.ui.resultPanel;
    return result && Shown(result->panelContainer);
}

// Shown at 10.0 s with the default waits, the screen gets continue at 12.0 and back at about 13.2,
// then back again every 1.2 s until it is gone. Once hidden, both fields reset for the next level.
bool LobbyPilot::TickResult(double now) {
    if (!ResultShown()) {
        resultSince_ = -1;
        continued_ = false;
        return false;
    }
    if (resultSince_ < 0) resultSince_ = now;
    const ResultPanelController& result = *world_.ui.resultPanel;
    const engine::Button* button = nullptr;
    if (!continued_ && now - resultSince_ >= resultSeconds) {
        const TopListLevelEnd* standings = result.topListLevelEnd;
        button = standings ? standings->buttonContinue : nullptr;
        // Set even when no continue button was found, so the pilot moves on to back instead of
        // waiting here.
        continued_ = true;
        resultSince_ = now;
    } else if (continued_ && now - resultSince_ >= coinsSeconds) {
        button = result.backButton;
        resultSince_ = now;
    }
    if (button) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (rect) world_.uiInput.Click(rect->GetScreenRect().center(), kTapPointer);
    }
    return true;
}

// A point of the play area that nothing above it covers, as a person would pick.
std::optional<glm::vec2> LobbyPilot::PlayAreaPoint() const {
    const engine::PointerDownTrigger* area = world_.ui.playArea;
    if (!area) return std::nullopt;
    const auto* rect = area->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Rect screen = rect->GetScreenRect();
    const glm::vec2 fractions[] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.3f, 0.5f}, {0.5f, 0.65f}};
    // Tried in order, centre first. A point counts only if the raycast lands on the area's own
    // object; with none free, `Tick` touches nothing and tries again on its next call.
    for (const glm::vec2 f : fractions) {
        const glm::vec2 p = screen.min + screen.size() * f;
        const engine::Graphic* hit = world_.uiInput.Raycast(p);
        if (hit && &hit->gameObject() == &area->gameObject()) return p;
    }
    return std::nullopt;
}

void LobbyPilot::Tick() {
    engine::EventSystem& input = world_.uiInput;
    // The HUD went away under the finger, so the touch is cancelled rather than released, and the
    // next `Steer` in a level presses afresh.
    if (steering_ && !HudShown()) {
        input.CancelPointer(kSteerPointer);
        steering_ = false;
    }
    // The release comes one tick after the press, at the same point, so a frame step passes with
    // the finger down.
    if (tapHeld_) {
        input.PointerUp(tapPoint_, kTapPointer);
        tapHeld_ = false;
        return;
    }
    if (TickResult(world_.scene.time.realtimeSinceStartup)) return;
    // While the shopper is busy it takes the whole tick, and the lobby wait starts over
    // afterwards.
    if (shopper_ && shopper_->Tick(world_.scene.time.realtimeSinceStartup)) {
        lobbySince_ = -1;
        return;
    }
    if (!LobbyShown()) {
        lobbySince_ = -1;
        return;
    }
    const double now = world_.scene.time.realtimeSinceStartup;
    if (lobbySince_ < 0) lobbySince_ = now;
    if (now - lobbySince_ < reactionSeconds) return;
    // A rate prompt over the lobby is dismissed first.
    const RatePopupController* popup = world_.ui.ratePopup;
    if (popup && Shown(popup->panelContainer) && popup->closeButton) {
        const auto* rect = popup->closeButton->gameObject().GetComponent<engine::RectTransform>();
        if (rect) input.Click(rect->GetScreenRect().center(), kTapPointer);
        // Restarts the wait, so the lobby gets a full reaction time after the prompt is dismissed.
        lobbySince_ = now;
        return;
    }
    if (shopper_ && shopper_->OpenIfWorthIt(taps_)) {
        lobbySince_ = -1;
        return;
    }
    if (const auto point = PlayAreaPoint()) {
        input.PointerDown(*point, kTapPointer);
        tapPoint_ = *point;
        tapHeld_ = true;
        ++taps_;
        lobbySince_ = -1;
    }
}

void LobbyPilot::Steer(glm::vec2 direction) {
    engine::EventSystem& input = world_.uiInput;
    const engine::FloatingJoystick* joystick = world_.ui.joystick;
    if (!joystick || !HudShown()) return;
    // A direction this short counts as zero and lifts the finger where it last was.
    if (glm::length(direction) < 1e-3f) {
        if (steering_) input.PointerUp(steerPoint_, kSteerPointer);
        steering_ = false;
        return;
    }
    // Only longer directions are cut to length 1; a shorter one keeps its length and moves the
    // finger part of the way.
    if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
    if (!steering_) {
        const auto* area = joystick->gameObject().GetComponent<engine::RectTransform>();
        if (!area) return;
        const engine::Rect screen = area->GetScreenRect();
        // Chosen once per press and kept while the finger is down, since later moves are measured
        // from it.
        steerOrigin_ = screen.min + screen.size() * glm::vec2(0.5f, 0.3f);
        input.PointerDown(steerOrigin_, kSteerPointer);
        steering_ = true;
    }
    float radius = 100.0f;
    if (joystick->background) radius = joystick->background->GetScreenRect().width() * 0.5f;
    // With a radius of 100, the direction (0.6, 0.8) puts the finger 60 right of and 80 above the
    // origin.
    steerPoint_ = steerOrigin_ + direction * radius;
    input.PointerMove(steerPoint_, kSteerPointer);
}

}  // namespace game
