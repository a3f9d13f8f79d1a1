/*
 * Pauses and resumes the game, and lets the player flip the sound settings, edit the nickname or
 * quit meanwhile. Two flags guard the flow: paused_ stops a second pause or resume, and
 * quitRequested_ blocks both once quitting has begun. A nickname edit lives in draft_ between
 * BeginTyping and EndTyping; resuming, quitting or pressing a switch ends the edit and keeps what
 * was typed.
 */
#include "game/ui/PausePanelController.h"

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/DependencyContainer.h"
#include "game/profile/PlayerNickname.h"
#include "game/profile/PlayerStorage.h"

namespace game {

namespace {
// Unscoped, so the values convert to the plain int that Toggle takes.
enum Switch { kMusic, kSound, kVibration };
}  // namespace

void PausePanelController::Awake() {
    PrepareButtons();
    if (panelContainer) panelContainer->SetActive(false);
}

void PausePanelController::OnEnable() {
    TogglePauseAction.Add(this, &PausePanelController::TogglePause);
}

void PausePanelController::OnDisable() {
    TogglePauseAction.Remove(this, &PausePanelController::TogglePause);
}

void PausePanelController::TogglePause() {
    if (paused_) {
        Resume();
    } else {
        Pause();
    }
}

void PausePanelController::Pause() {
    if (paused_ || quitRequested_) return;
    paused_ = true;
    ShowSwitches();
    ShowName();
    if (panelContainer) panelContainer->SetActive(true);
    // As an app sent to the background: the profile is saved in case the player leaves here.
    scene().ApplicationPause(true);
}

void PausePanelController::Resume() {
    // After quit the game stays still until the app has ended it.
    if (!paused_ || quitRequested_) return;
    // Must come before the panel is hidden, or typing_ would stay set and TypeText would go on
    // taking input during play.
    EndTyping();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    paused_ = false;
    if (panelContainer) panelContainer->SetActive(false);
    scene().ApplicationPause(false);
}

void PausePanelController::Quit() {
    EndTyping();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    quitRequested_ = true;
    // Saved directly, not through SaveSoon as for the switches, because the app is about to end.
    // EndTyping has already handed over the name by now.
    if (playerStorageSO) playerStorageSO->SavePlayer();
}

void PausePanelController::PrepareButtons() {
    const auto wire = [](engine::Button* button, std::function<void()> handler) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(handler));
    };
    wire(resumeButton, [this] { Resume(); });
    wire(quitButton, [this] { Quit(); });
    wire(musicButton, [this] { Toggle(kMusic); });
    wire(soundButton, [this] { Toggle(kSound); });
    wire(vibrationButton, [this] { Toggle(kVibration); });
    wire(nicknameField, [this] { BeginTyping(); });
}

// The same switches as the info bar's, in the profile, saved as soon as they change.
void PausePanelController::Toggle(int which) {
    EndTyping();
    if (!playerStorageSO) return;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    Player& player = playerStorageSO->ConcretePlayer();
    // Flips the profile's own value, with no local copy to keep in step. At most one of the three
    // tests matches.
    if (which == kMusic) player.SetMusicStatus(!player.IsMusicOn());
    if (which == kSound) player.SetSoundStatus(!player.IsSoundOn());
    if (which == kVibration) player.SetVibrationtatus(!player.IsVibrationcOn());
    playerStorageSO->ApplyPlayerSettings();
    playerStorageSO->SaveSoon();
    // The lobby melody comes back in the lobby only: a level plays its own music.
    const bool inGame = dependencyContainerSO && dependencyContainerSO->InGame;
    if (which == kMusic && player.IsMusicOn() && !inGame) {
        static const std::function<bool()> always = [] { return true; };
        SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, always);
    }
    ShowSwitches();
}

void PausePanelController::ShowSwitches() {
    if (!playerStorageSO) return;
    const Player& player = playerStorageSO->ConcretePlayer();
    if (imageMusicOff) imageMusicOff->SetActive(!player.IsMusicOn());
    if (imageSoundOff) imageSoundOff->SetActive(!player.IsSoundOn());
    if (imageVibrationOff) imageVibrationOff->SetActive(!player.IsVibrationcOn());
}

void PausePanelController::BeginTyping() {
    // A second press on the field while typing changes nothing; without this test it would throw
    // away the draft and start again from the stored name.
    if (typing_ || !paused_) return;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    typing_ = true;
    draft_ = nicknameSO ? nicknameSO->Name() : std::string(PlayerNickname::kDefault);
    // The default is a placeholder: typing replaces it.
    if (draft_ == PlayerNickname::kDefault) draft_.clear();
    ShowName();
}

void PausePanelController::TypeText(std::string_view utf8) {
    if (!typing_) return;
    // Code point by code point, so a pasted long text is cut where the name is full.
    const std::string piece = PlayerNickname::WellFormed(utf8);
    // Each pass takes one lead byte and the continuation bytes (10xxxxxx) after it, so a character
    // is never split. For "é", bytes C3 A9, n grows to 2. The limit is tested before each append,
    // so the draft stops exactly at kMaxCodePoints.
    for (size_t at = 0; at < piece.size();) {
        size_t n = 1;
        while (at + n < piece.size() && (static_cast<unsigned char>(piece[at + n]) & 0xC0) == 0x80)
            ++n;
        if (PlayerNickname::CodePoints(draft_) >= PlayerNickname::kMaxCodePoints) break;
        draft_.append(piece, at, n);
        at += n;
    }
    ShowName();
}

void PausePanelController::EraseBack() {
    if (!typing_ || draft_.empty()) return;
    // Steps back over continuation bytes to the lead byte, then cuts from there. With "aé", bytes
    // 61 C3 A9, it starts at 2, stops at 1 and leaves "a".
    size_t at = draft_.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(draft_[at]) & 0xC0) == 0x80)
        --at;
    draft_.erase(at);
    ShowName();
}

void PausePanelController::EndTyping() {
    if (!typing_) return;
    // Cleared before ShowName runs, so the field drops the cursor and shows the name as nicknameSO
    // now gives it, not the draft.
    typing_ = false;
    if (nicknameSO) nicknameSO->Set(draft_);
    ShowName();
}

void PausePanelController::ShowName() {
    if (!nicknameText) return;
    if (typing_) {
        // The bar is a cursor added to the shown text only; draft_ never contains it, so it isn't
        // stored.
        nicknameText->text = draft_ + "|";
    } else {
        nicknameText->text = nicknameSO ? nicknameSO->Name() : PlayerNickname::kDefault;
    }
}

}  // namespace game
