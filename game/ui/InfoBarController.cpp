/*
 * Shows or hides a top bar as panels change, keeps its coin counter and setting switches in step
 * with the player's profile, and flies coin icons to the counter. OnEnable connects it to static
 * events, and from then on those events and its own buttons drive it. The switch flags are copies:
 * GetSettings loads them from the profile when the settings panel opens, a button flips one, and
 * SetSettings writes the three back. A coin flight takes icons from a pool, launches them one by
 * one, then credits the amount.
 */
#include "game/ui/InfoBarController.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameStorage.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/MoneyFormat.h"
#include "game/ui/UIController.h"

namespace game {

void InfoBarController::Awake() {
    if (settingsContainer) containerScale = settingsContainer->transform().localScale();
    SettingsDisplayStatus(false);
    PrepareButtons();
    CreateCoinsPool();
}

// The events are static and outlive the component, so each Add needs its matching Remove in
// OnDisable. The bar starts hidden and waits for ReactPanel to show it.
void InfoBarController::OnEnable() {
    Hide();
    FillUserInfoPanelAction.Add(this, &InfoBarController::FillUserInfoPanel);
    UIController::ShowUIPanelAloneAction.Add(this, &InfoBarController::ReactPanel);
    ShowCoinsAnimationAction.Add(this, &InfoBarController::ShowCoinsAnimation);
    ShowCoinsAnimationUIAction.Add(this, &InfoBarController::ShowCoinsAnimationUI);
    Player::PlayerChangeCoinAction.Add(this, &InfoBarController::SetCurrencyCounter);
}

void InfoBarController::OnDisable() {
    FillUserInfoPanelAction.Remove(this, &InfoBarController::FillUserInfoPanel);
    UIController::ShowUIPanelAloneAction.Remove(this, &InfoBarController::ReactPanel);
    ShowCoinsAnimationAction.Remove(this, &InfoBarController::ShowCoinsAnimation);
    ShowCoinsAnimationUIAction.Remove(this, &InfoBarController::ShowCoinsAnimationUI);
    Player::PlayerChangeCoinAction.Remove(this, &InfoBarController::SetCurrencyCounter);
}

// A panel type not listed here hides the bar, so a new panel that wants the counter needs its own
// case.
void InfoBarController::ReactPanel(UIPanelType type) {
    switch (type) {
        case UIPanelType::LevelResult:
        case UIPanelType::Store:
        case UIPanelType::Main:
            Show(true);
            break;
        default:
            Hide();
            break;
    }
}

void InfoBarController::Show(bool interactable) {
    // Tested before the container is activated: the entry plays only when the bar was hidden, so
    // going from Main to Store leaves it in place.
    if (container && !container->activeSelf()) PlayEntry();
    if (container) container->SetActive(true);
    SetCurrencyCounter();
    if (settingsButton) settingsButton->interactable = interactable;
}

// The bar drops in from above, overshoots and settles.
void InfoBarController::PlayEntry() {
    if (!topBarContainer) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::RectTransform* bar = topBarContainer;
    // Stops an entry still running, which would pull against this one. The bar then goes from 200
    // to -50 in 0.4 seconds and back to 0 in 0.15.
    tweens.Kill(bar);
    bar->anchoredPosition = glm::vec2(0, 200);
    engine::DoAnchorPosY(tweens, *bar, -50, 0.4f).OnComplete([&tweens, bar] {
        engine::DoAnchorPosY(tweens, *bar, 0, 0.15f);
    });
}

void InfoBarController::Hide() {
    if (container) container->SetActive(false);
    SettingsDisplayStatus(false);
}

void InfoBarController::SetCurrencyCounter() {
    if (!currencySoft || !playerStorageSO || !gameStorageSO) return;
    currencySoft->text = FormatMoney(playerStorageSO->ConcretePlayer().PlayerCoins(),
                                     gameStorageSO->GameBaseParameters().FormatingMoneyString());
}

void InfoBarController::FillUserInfoPanel() {
    SetCurrencyCounter();
}

void InfoBarController::PrepareButtons() {
    const auto click = [] { SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick); };
    if (settingsButton) {
        // Old listeners go first; otherwise, after a second call, one press would run the handler
        // twice.
        settingsButton->onClick.RemoveAllListeners();
        settingsButton->onClick.AddListener([this, click] {
            click();
            const bool closed = !settingsPanel || !settingsPanel->gameObject().activeSelf();
            SettingsDisplayStatus(closed);
        });
    }
    // The pointer to member lets one handler serve the three switches. A press flips one flag, but
    // SetSettings writes all three, so they must already match the profile; GetSettings sees to
    // that when the panel opens.
    const auto toggle = [this, click](engine::Button* button, bool InfoBarController::*flag) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, click, flag] {
            click();
            this->*flag = !(this->*flag);
            SetSettings();
        });
    };
    toggle(musicButton, &InfoBarController::isMusicOn);
    toggle(soundButton, &InfoBarController::isSoundOn);
    toggle(vibrationButton, &InfoBarController::isVibrationOn);
}

void InfoBarController::GetSettings() {
    if (!playerStorageSO) return;
    const Player& player = playerStorageSO->ConcretePlayer();
    if (imageMusicOff) imageMusicOff->SetActive(!player.IsMusicOn());
    if (imageSoundOff) imageSoundOff->SetActive(!player.IsSoundOn());
    if (imageVibrationOff) imageVibrationOff->SetActive(!player.IsVibrationcOn());
    isMusicOn = player.IsMusicOn();
    isSoundOn = player.IsSoundOn();
    isVibrationOn = player.IsVibrationcOn();
}

// The switches live in the profile, saved as soon as they change.
void InfoBarController::SetSettings() {
    if (!playerStorageSO) return;
    Player& player = playerStorageSO->ConcretePlayer();
    player.SetSoundStatus(isSoundOn);
    player.SetVibrationtatus(isVibrationOn);
    player.SetMusicStatus(isMusicOn);
    playerStorageSO->ApplyPlayerSettings();
    playerStorageSO->SaveSoon();
    if (isMusicOn) {
        static const std::function<bool()> always = [] { return true; };
        SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, always);
    }
    GetSettings();
}

// Opening always slides in from -200, also over a close still running.
void InfoBarController::SettingsDisplayStatus(bool active) {
    if (!settingsPanel) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::RectTransform* panel = settingsPanel;
    const float time =
        gameStorageSO ? gameStorageSO->GameBaseParameters().TimeToInteractUI() : 0.3f;
    // Without this, a close still running would finish during the new slide and deactivate the
    // panel just opened.
    tweens.Kill(panel);
    if (active) {
        panel->anchoredPosition.x = -200;
        panel->gameObject().SetActive(true);
        if (backgroundImage) backgroundImage->SetActive(true);
        GetSettings();
        engine::DoAnchorPosX(tweens, *panel, 0, time);
        return;
    }
    engine::GameObject* backing = backgroundImage;
    // Panel and backing stay active until the slide ends, so the close can be seen.
    engine::DoAnchorPosX(tweens, *panel, -200, time).OnComplete([panel, backing] {
        if (backing) backing->SetActive(false);
        panel->gameObject().SetActive(false);
    });
}

// Inactive means free: the icon enters the pool switched off, which is what GetFreeBulletIcon
// looks for. Callers must first check iconTemplate and bulletsContainer, as both are used here
// untested.
engine::RectTransform& InfoBarController::CreateNewBulletIcon() {
    engine::RectTransform& icon = iconTemplate(*bulletsContainer);
    icon.gameObject().SetActive(false);
    bulletsIconPool.push_back(&icon);
    return icon;
}

void InfoBarController::CreateCoinsPool() {
    if (!iconTemplate || !bulletsContainer) return;
    for (int i = 0; i < 10; ++i)
        CreateNewBulletIcon();
}

// The pool starts with ten icons and grows when they are all in use: an eleventh gets a new icon,
// which then stays for later flights.
engine::RectTransform& InfoBarController::GetFreeBulletIcon() {
    for (engine::RectTransform* icon : bulletsIconPool) {
        if (!icon->gameObject().activeSelf()) return *icon;
    }
    return CreateNewBulletIcon();
}

void InfoBarController::ShowCoinsAnimation(glm::vec3 pos, int count, int visualCount) {
    StartCoroutine(PlayBulletAnimation(pos, count, visualCount, true));
}

void InfoBarController::ShowCoinsAnimationUI(glm::vec2 uiPos, int count, int visualCount) {
    StartCoroutine(PlayBulletAnimation(glm::vec3(uiPos, 0.0f), count, visualCount, false));
}

// One icon per fixed step; the coins are credited with the last launch, so the counter counts
// up while the icons are still in the air.
engine::Routine InfoBarController::PlayBulletAnimation(glm::vec3 pos, int count, int visualCount,
                                                       bool isWorld) {
    // The coroutine holds its arguments by value, so they last across the waits. With a
    // visualCount of 0 no icon flies and the coins are credited at once.
    for (int i = 0; i < visualCount;) {
        co_await engine::WaitForFixedUpdate();
        LaunchIcon(pos, isWorld);
        ++i;
    }
    // The whole count is credited in one go, however many icons flew. The counter redraws when
    // PlayerChangeCoinAction is raised, not from here.
    if (playerStorageSO) playerStorageSO->CreditCoins(count);
}

void InfoBarController::CoinReachedCounter() {
    // Icons land a fixed step apart: one chime per few of them, not a buzz of overlapping ones.
    const float now = scene().time.unscaledTime;
    if (now - lastCoinSoundTime_ < kCoinSoundSpacing) return;
    // Set only when a chime plays, so the spacing runs from the last chime and not from the last
    // icon that landed.
    lastCoinSoundTime_ = now;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::PickUpCoin);
}

void InfoBarController::LaunchIcon(glm::vec3 pos, bool isWorld) {
    if (!iconTemplate || !bulletsContainer) return;
    engine::RectTransform& icon = GetFreeBulletIcon();
    icon.gameObject().SetActive(true);
    glm::vec2 start(pos);
    if (isWorld && mainCamera) start = glm::vec2(mainCamera->WorldToScreenPoint(pos));
    const glm::vec2 offset = scene().random.InsideUnitCircle() * 100.0f;
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(&icon);
    icon.SetPixelPosition(start + offset);
    // Worked out once at launch, so the icon doesn't follow a counter that moves during the
    // flight. Without a target it gathers at the start point.
    const glm::vec2 target = targetBullets ? targetBullets->PixelPosition() : start;
    engine::RectTransform* r = &icon;
    engine::Tween move = tweens
                             .To([r] { return r->PixelPosition(); },
                                 [r](glm::vec2 p) { r->SetPixelPosition(p); }, target, 0.6f)
                             .SetTarget(r);
    // Grow, fly, chime and shrink take 0.2 + 0.6 + 0.2 = 1 second. Deactivating the icon at the
    // end is what returns it to the pool.
    tweens.NewSequence()
        .Append(engine::DoScale(tweens, icon, 1.0f, 0.2f))
        .Append(move)
        .AppendCallback([this] { CoinReachedCounter(); })
        .Append(engine::DoScale(tweens, icon, 0.0f, 0.2f))
        // One flash: the default count of two would run the timeline there and back, and the
        // icon would end where it started instead of at the counter.
        .SetEase(engine::Ease::Flash, 1)
        .SetTarget(r)
        .OnComplete([r] { r->gameObject().SetActive(false); });
}

}  // namespace game
