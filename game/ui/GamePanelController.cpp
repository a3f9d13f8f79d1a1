/*
 * Runs the panel seen during play: the session clock, the progress slider, the damage flash, the
 * level captions and the fit of the HUD to the window. Work arrives by two paths. Static events,
 * subscribed in OnEnable, start and stop the clock and trigger the effects; LateUpdate refits the
 * HUD and fades the joystick. The clock is a coroutine held in timer, and when it runs out it
 * works out the player's place and finishes the level with the result. Effects kill the running
 * tween on their target before starting another, so repeated events do not fight over one value.
 */
#include "game/ui/GamePanelController.h"

#include <algorithm>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/leaderboard/TopListLevelEnd.h"
#include "game/player/GameStorage.h"
#include "game/player/PlayerController.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/LevelVerdict.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"

namespace game {

namespace {

// About the body's reach at scale 1, in world units.
constexpr float kKrakenRadius = 2.6f;

}  // namespace

void GamePanelController::Awake() {
    Init();
    if (damagedImage) damagedImage->color = glm::vec4(0.0f);
    if (textLevelUpContainer) textLevelUpContainer->transform().SetLocalScale(glm::vec3(0.0f));
    if (textLevelDownContainer) textLevelDownContainer->transform().SetLocalScale(glm::vec3(0.0f));
    // Keeps the authored colour, which ShowTimeLeft puts back whenever the time is not urgent.
    if (timerText) calmColor_ = timerText->color;
}

void GamePanelController::Init() {
    UIController::InterfacePanels.push_back(this);
}

void GamePanelController::OnEnable() {
    GameManager::LevelStartAction.Add(this, &GamePanelController::StartGameTimer);
    GameManager::LevelFinishAction.Add(this, &GamePanelController::StopGameTimer);
    PlayDamagedEffectAction.Add(this, &GamePanelController::PlayDamagedEffect);
    UpdateProgressContainerAction.Add(this, &GamePanelController::UpdateProgressContainer);
    LevelUpTextAction.Add(this, &GamePanelController::LevelUpText);
}

// Mirrors OnEnable line for line; a missing Remove would leave a handler subscribed twice after
// the panel is enabled again.
void GamePanelController::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &GamePanelController::StartGameTimer);
    GameManager::LevelFinishAction.Remove(this, &GamePanelController::StopGameTimer);
    PlayDamagedEffectAction.Remove(this, &GamePanelController::PlayDamagedEffect);
    UpdateProgressContainerAction.Remove(this, &GamePanelController::UpdateProgressContainer);
    LevelUpTextAction.Remove(this, &GamePanelController::LevelUpText);
}

void GamePanelController::Show() {
    if (panelContainer) panelContainer->SetActive(true);
    UITutorial::ShowTutorialAction.Raise(true);
}

void GamePanelController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
    if (dependencyContainerSO && dependencyContainerSO->CurrencyJpystick) {
        dependencyContainerSO->CurrencyJpystick->Reset();
    }
}

void GamePanelController::OnGameStarted() {
    UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Game);
}

// 125 seconds gives "02:05". Minutes wrap at 60, so 3600 seconds reads "00:00".
std::string GamePanelController::FormatTimer(int seconds) {
    const int minutes = (seconds / 60) % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds % 60);
    return text;
}

// Stops a count still running, so two coroutines never drive one clock.
void GamePanelController::StartGameTimer() {
    if (timer) StopCoroutine(timer);
    timer = StartCoroutine(GameTimer());
}

void GamePanelController::StopGameTimer(LevelResult /*result*/) {
    if (timer) StopCoroutine(timer);
    timer = {};
}

engine::Routine GamePanelController::GameTimer() {
    int counter = gameStorageSO->GameParameters().SessionDuration();
    for (;;) {
        // Counts down before showing: a session of 180 opens at "02:59" and ends after 179 waits.
        --counter;
        if (timerText) timerText->text = FormatTimer(counter);
        ShowTimeLeft(counter);
        if (counter < 1) break;
        // Classic counts plain real seconds; the other difficulties hold the clock while the level
        // is surfacing.
        if (!dependencyContainerSO ||
            dependencyContainerSO->levelDifficulty == Difficulty::Classic) {
            co_await engine::WaitForSecondsRealtime(1.0f);
        } else {
            co_await SecondOutsideSurfacing();
        }
    }
    // Cleared before the level is finished: should that raise LevelFinishAction, StopGameTimer
    // finds no handle and does not stop the coroutine it is being called from.
    timer = {};
    if (!dependencyContainerSO || !dependencyContainerSO->InGame) co_return;
    DependencyContainer& shared = *dependencyContainerSO;
    // Set before the finish, so whatever reacts to it can already read the reason.
    shared.timeRanOut = true;
    GameManager::FinishLevelOnce(shared, TimeUpResult(shared.levelDifficulty, PlayerPlace()));
}

// Waits until one real second has passed outside surfacing: if 0.4 seconds of it are spent
// surfacing, the wait lasts about 1.4. GameTimer comes here only after finding
// dependencyContainerSO set.
engine::Routine GamePanelController::SecondOutsideSurfacing() {
    double left = 1.0;
    double last = scene().time.realtimeSinceStartup;
    while (left > engine::kClockTolerance) {
        co_await engine::WaitForNextFrame();
        const double now = scene().time.realtimeSinceStartup;
        const LevelController* level = dependencyContainerSO->CurrencyLevel;
        if (!level || !level->IsSurfacing()) left -= now - last;
        // Moved on in surfacing frames too; otherwise the whole surfacing time would be charged to
        // the first frame after it.
        last = now;
    }
}

// Gives a place counted from 1, so the third row returns 3. 0 means no place: no player or
// registry, a dead player, or one not in the standings.
int GamePanelController::PlayerPlace() {
    const PlayerController* player = dependencyContainerSO->PlayerController;
    const KrakensController* registry = dependencyContainerSO->KrakensController;
    // A player being eaten as the time runs out has lost already.
    if (!player || !registry || !player->KrakenData().IsAlive) return 0;
    TopListLevelEnd::OrderStandings(registry->KrakenDatas(), levelSort_, standings_);
    const auto row = std::find(standings_.begin(), standings_.end(), &player->KrakenData());
    return row == standings_.end() ? 0 : static_cast<int>(row - standings_.begin()) + 1;
}

void GamePanelController::LateUpdate() {
    FitHud();
    FadeJoystickOverKraken();
}

void GamePanelController::FitHud() {
    const engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas || hudParts.empty()) return;
    const glm::vec2 screen = canvas->screenSize;
    const float fit = canvas->scaleFactor();
    if (fit <= 0) return;
    // Done each frame, even at an unchanged scale, because the window's width can change while its
    // short side does not. The second call below is needed because FitStrip reads hudScale_.
    FitStrip(screen.x / fit);
    // Never smaller than the canvas draws it; larger where the window is wide.
    const float scale = std::max(1.0f, std::min(screen.x, screen.y) / referenceShortSide / fit);
    if (scale == hudScale_) return;
    hudScale_ = scale;
    FitStrip(screen.x / fit);
    // Captured before the first change: the scale multiplies the authored offsets too, so
    // the list and the feed stay under the grown strip.
    if (hudOffsets_.size() != hudParts.size()) {
        hudOffsets_.clear();
        for (const engine::RectTransform* part : hudParts)
            hudOffsets_.push_back(part ? part->anchoredPosition : glm::vec2(0.0f));
    }
    for (size_t i = 0; i < hudParts.size(); ++i) {
        engine::RectTransform* part = hudParts[i];
        if (!part) continue;
        part->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        // Always worked out from the captured offset, not the current one, so changes do not pile
        // up: an offset of 10 becomes 15 at scale 1.5 and then 20 at scale 2, not 30.
        part->anchoredPosition = hudOffsets_[i] * scale;
    }
}

void GamePanelController::FitStrip(float canvasWidth) {
    // The strip spans the screen: scaled up it keeps the screen's width, not more.
    if (hudStrip && hudStrip->anchorMin.x != hudStrip->anchorMax.x) {
        // On a canvas 2400 wide at scale 2 this gives 2400 * (0.5 - 1) = -1200. Stretched across
        // the canvas, the strip is then 1200 wide and is drawn at 2400.
        hudStrip->sizeDelta.x = canvasWidth * (1.0f / hudScale_ - 1.0f);
    }
}

void GamePanelController::FadeJoystickOverKraken() {
    if (!joystickGroup || !mainCamera || !dependencyContainerSO) return;
    const engine::FloatingJoystick* stick = dependencyContainerSO->CurrencyJpystick;
    const PlayerController* player = dependencyContainerSO->PlayerController;
    if (!stick || !stick->background || !player) return;
    const engine::RectTransform& pad = *stick->background;
    if (!pad.gameObject().activeInHierarchy()) return;
    // The kraken's body on screen: its centre and a radius that grows with it.
    const engine::Transform& body = player->transform();
    const glm::vec3 centre = mainCamera->WorldToScreenPoint(body.position());
    // A second point at the body's edge, taken along the camera's right so the offset lies across
    // the view; its distance from the centre on screen is the radius in pixels.
    const glm::vec3 side = mainCamera->WorldToScreenPoint(
        body.position() + mainCamera->transform().right() * (kKrakenRadius * body.lossyScale().x));
    const float radius = glm::length(glm::vec2(side - centre));
    const engine::Rect r = pad.GetScreenRect();
    // The point of the pad closest to the kraken. For a pad from (0, 0) to (200, 200) and a centre
    // at (260, 100) it is (200, 100), 60 pixels away, so a radius of 80 counts as overlap. A
    // centre inside the pad gives distance 0.
    const glm::vec2 nearest = glm::clamp(glm::vec2(centre), r.min, r.max);
    const bool overKraken = centre.z > 0 && glm::distance(nearest, glm::vec2(centre)) < radius;
    joystickGroup->alpha = overKraken ? joystickFaintAlpha : 1.0f;
}

void GamePanelController::ShowTimeLeft(int secondsLeft) {
    if (!timerText) return;
    const bool urgent = secondsLeft <= urgentSeconds;
    timerText->color = urgent ? urgentColor : calmColor_;
    engine::RectTransform* rect = timerText->rectTransform();
    if (!rect) return;
    engine::TweenManager& tweens = scene().tweens;
    // A beat cut short would leave the digits enlarged, so the scale goes back to 1 before
    // anything else is decided.
    tweens.Kill(rect);
    rect->transform().SetLocalScale(glm::vec3(1.0f));
    // With urgentSeconds at 5 the clock beats at 5, 4, 3, 2 and 1; at 0 it keeps the urgent colour
    // but makes no beat or tick.
    if (!urgent || secondsLeft < 1) return;
    // Felt as well as read: a beat on the clock and its tick, through the sound switch.
    rect->transform().SetLocalScale(glm::vec3(1.35f));
    engine::DoScale(tweens, *rect, 1.0f, 0.45f).SetEase(engine::Ease::OutQuad);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ClockTick);
}

void GamePanelController::UpdateProgressContainer(int level, float value,
                                                  std::function<void()> callback) {
    if (sliderProgress) {
        scene().tweens.Kill(sliderProgress);
        engine::Tween t = engine::DoValue(scene().tweens, *sliderProgress, value, 0.25f);
        // The callback waits for the slider to reach its value, so it depends on there being a
        // slider.
        if (callback) t.OnComplete([cb = std::move(callback)] { cb(); });
    }
    if (progressText) progressText->text = LevelLabel(level);
}

void GamePanelController::PlayDamagedEffect() {
    if (!damagedImage) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::Image* overlay = damagedImage;
    tweens.Kill(overlay);
    // Goes to the damage colour in 0.2 seconds, then back to transparent in 0.5. A hit during the
    // flash starts from the colour reached so far.
    engine::DoColor(tweens, *overlay, colorDamaged, 0.2f).OnComplete([&tweens, overlay] {
        engine::DoColor(tweens, *overlay, glm::vec4(0.0f), 0.5f);
    });
}

void GamePanelController::LevelUpText(bool levelUp) {
    if (textLevelUpContainer) textLevelUpContainer->gameObject().SetActive(levelUp);
    if (textLevelDownContainer) textLevelDownContainer->gameObject().SetActive(!levelUp);
    LevelEffect(levelUp ? textLevelUpContainer : textLevelDownContainer);
}

void GamePanelController::LevelEffect(engine::RectTransform* caption) {
    if (!caption) return;
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(caption);
    // Start pose, set anew each time so that a caption interrupted halfway plays from the
    // beginning.
    caption->anchoredPosition = glm::vec2(0, -50);
    caption->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DoAnchorPosY(tweens, *caption, 0, 0.2f);
    engine::DoScale(tweens, *caption, 1.2f, 0.2f).OnComplete([&tweens, caption] {
        engine::DoScale(tweens, *caption, 1.0f, 0.1f).OnComplete([&tweens, caption] {
            // Scaling from 1 to 1 is a pause that holds the caption for 0.7 seconds. The whole
            // effect lasts 0.2 + 0.1 + 0.7 + 0.2 = 1.2 seconds.
            engine::DoScale(tweens, *caption, 1.0f, 0.7f).OnComplete([&tweens, caption] {
                engine::DoScale(tweens, *caption, 0.0f, 0.2f);
            });
        });
    });
}

}  // namespace game
