/*
 * Checks the pause overlay: the world stands still under it, its switches reach both the profile
 * and the game-wide flags, and quitting saves and blocks any resume. The pause is toggled through
 * TogglePauseAction, and the overlay's buttons are pressed with pointer clicks at their centres.
 * Time moves by whole frames, because a paused world must be seen to stand still while frames go
 * on arriving. Saves are proved by deleting the stored profile beforehand or by reading its text
 * back.
 */
#include "game/ui/PausePanelController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

class PausePanelControllerTest : public testing::LevelFixture {
protected:
    PausePanelController& pause() { return *world->ui.pausePanel; }
    bool overlayShown() const { return world->ui.pausePanel->panelContainer->activeInHierarchy(); }
    // Goes through pointer input, so the button has to be laid out where it can be hit. A null
    // button ends only this helper with a recorded failure; the calling test carries on.
    void Press(engine::Button* b) {
        ASSERT_TRUE(b);
        world->uiInput.Click(
            b->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect().center());
    }
    // Frames as the window runs them.
    void Frames(int n) {
        // At 60 frames a second, Frames(30) is half a second of running play and Frames(120) would
        // be two.
        for (int i = 0; i < n; ++i)
            world->Frame(1.0 / 60.0);
    }
    // Refers into the current world's storage, so it is good only as long as that world lives.
    const std::string& key() { return world->playerStorage.playerSaveKeyString; }
};

TEST_F(PausePanelControllerTest, PauseStandsTheLevelStillAndResumeGoesOn) {
    BuildLobby();
    StartLevel();
    // Stays in force through the pause, so the move to a greater x after resuming needs no new
    // input.
    joystick().SetAxisOverride(glm::vec2(1, 0));
    Frames(30);
    // Drops anything saved so far; a value found after the pause must then have been written by
    // it.
    store.Remove(key());

    PausePanelController::TogglePauseAction.Raise();
    EXPECT_TRUE(pause().IsPaused());
    EXPECT_TRUE(world->StandsStill());
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(store.Get(key()).has_value()) << "saved as when the window loses focus";
    const float time = now();
    const glm::vec3 at = player().transform().position();
    Frames(120);
    // Exact equality, without a tolerance: two seconds' worth of frames may not move time or the
    // player at all.
    EXPECT_EQ(now(), time);
    EXPECT_EQ(player().transform().position(), at);
    EXPECT_TRUE(world->dependencyContainer.InGame);

    Press(pause().resumeButton);
    EXPECT_FALSE(pause().IsPaused());
    EXPECT_FALSE(overlayShown());
    Frames(30);
    // 30 frames at 1/60 s make the 0.5. Had the paused frames been caught up, the difference would
    // be 2.5.
    EXPECT_NEAR(now(), time + 0.5f, 1e-3f);
    EXPECT_GT(player().transform().position().x, at.x) << "steering goes on where it stood";

    // The key again pauses, and again resumes.
    PausePanelController::TogglePauseAction.Raise();
    EXPECT_TRUE(world->StandsStill());
    PausePanelController::TogglePauseAction.Raise();
    EXPECT_FALSE(world->StandsStill());
}

TEST_F(PausePanelControllerTest, TheOverlaysSwitchesSetTheProfileAndTheGame) {
    BuildLobby();
    // No level is started here, so the overlay has to work from the lobby as well.
    PausePanelController::TogglePauseAction.Raise();
    // Held by reference across the presses, so each check reads the profile as the latest press
    // left it.
    const Player& p = world->playerStorage.ConcretePlayer();
    Press(pause().soundButton);
    EXPECT_FALSE(p.IsSoundOn());
    EXPECT_FALSE(SoundManager::CanPlaySounds);
    EXPECT_TRUE(pause().imageSoundOff->activeSelf());
    Press(pause().musicButton);
    EXPECT_FALSE(p.IsMusicOn());
    EXPECT_FALSE(SoundManager::CanPlayMusic);
    Press(pause().vibrationButton);
    EXPECT_FALSE(p.IsVibrationcOn());
    EXPECT_FALSE(VibrationController::CanVibration);
    Press(pause().soundButton);
    EXPECT_TRUE(p.IsSoundOn());
    EXPECT_FALSE(pause().imageSoundOff->activeSelf());
    EXPECT_TRUE(pause().IsPaused()) << "the switches leave the game paused";
}

TEST_F(PausePanelControllerTest, QuitFromTheOverlaySavesAndAsksTheAppToEnd) {
    BuildLobby();
    StartLevel();
    PausePanelController::TogglePauseAction.Raise();
    // Gives the profile a value that can be recognised in the save made by quitting.
    Press(pause().soundButton);
    // The switch has just saved by itself, so that copy must go before the quit button can be
    // shown to save.
    store.Remove(key());
    Press(pause().quitButton);
    EXPECT_TRUE(pause().QuitRequested());
    const auto saved = store.Get(key());
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"isSoundOn\":false"), std::string::npos) << *saved;
    // Before quitting, a toggle would have resumed the game; now it has to change nothing.
    PausePanelController::TogglePauseAction.Raise();
    EXPECT_TRUE(world->StandsStill()) << "no resume after quitting";
}

TEST_F(PausePanelControllerTest, EachSwitchIsSavedAsItChanges) {
    BuildLobby();
    PausePanelController::TogglePauseAction.Raise();
    // Reads the store anew on each call, so a check never looks at a copy from before the latest
    // press.
    const auto saved = [&] { return store.Get("_playerSave_template").value_or(""); };
    Press(pause().soundButton);
    // Matches raw text, so the key's spelling and the lack of spaces around the colon count too.
    EXPECT_NE(saved().find("\"isSoundOn\":false"), std::string::npos) << saved();
    Press(pause().musicButton);
    EXPECT_NE(saved().find("\"isMusicOn\":false"), std::string::npos) << saved();
    Press(pause().vibrationButton);
    EXPECT_NE(saved().find("\"isVibrationcOn\":false"), std::string::npos) << saved();
}

}  // namespace
}  // namespace game
