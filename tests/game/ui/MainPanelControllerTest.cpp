/*
 * Drives the lobby panel of a built world with pointer input and the static UI actions, then
 * checks what shows on screen and which events go out. BuildToLobby comes first in each test
 * because the panel belongs to the world it makes, and StepSeconds then lets the entrances and the
 * play sequence run. Recorders are attached after the lobby is up, which keeps the events of the
 * build itself out of their lists. Nothing moves by itself between steps, so a check right after
 * an input sees only what happened within that input.
 */
#include "game/ui/MainPanelController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CineCameraController.h"
#include "game/core/GameManager.h"
#include "game/opponents/EnemiesController.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/StorePanelController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class MainPanelControllerTest : public testing::InterfaceFixture {
protected:
    // Dereferences the current world's panel, so call it only once the test has built its world.
    MainPanelController& Lobby() { return *world->ui.mainPanel; }
};

TEST_F(MainPanelControllerTest, ThePlaySequenceStartsOnTouchDownAndTheLevelAfterTheBlend) {
    BuildToLobby();
    StepSeconds(1);
    // All five listen before the touch and after the lobby has settled, so the exact lists
    // compared below hold just what the touch sets off.
    testing::Recorder<UIPanelType> panels(UIController::ShowUIPanelAloneAction);
    testing::Recorder<bool> title(BackgroundController::EnableTitleAction);
    testing::Recorder<SoundType> stop(SoundManager::StopSomeSoundNow);
    testing::Recorder<> start(GameManager::LevelStartAction);
    testing::Recorder<> spawn(EnemiesController::SpawnEnemiesAction);

    world->uiInput.PointerDown(Centre(*world->ui.playArea));  // held, never released
    // No time has been stepped since the touch, so these effects have to happen within the pointer
    // event itself.
    EXPECT_EQ(title.calls, (std::vector<std::tuple<bool>>{{false}}));
    EXPECT_EQ(panels.calls, (std::vector<std::tuple<UIPanelType>>{{UIPanelType::None}}));
    EXPECT_EQ(stop.calls, (std::vector<std::tuple<SoundType>>{{SoundType::MainMelody}}));
    EXPECT_FALSE(Shown(Lobby().panelContainer));
    // Panel None takes the lobby away but leaves the background up, as the level is not there yet.
    EXPECT_TRUE(Shown(world->ui.background->panelContainer));

    // Brackets the delay: nothing has started at 0.45 s, and all of it is done by 0.45 + 0.1 =
    // 0.55 s.
    StepSeconds(0.45);
    EXPECT_TRUE(start.calls.empty());
    StepSeconds(0.1);
    // The list already begins with the None raised by the touch, hence back() and not a comparison
    // of the whole list.
    EXPECT_EQ(panels.calls.back(), std::tuple<UIPanelType>{UIPanelType::Game});
    EXPECT_EQ(start.calls.size(), 1u);
    EXPECT_EQ(spawn.calls.size(), 1u);
    EXPECT_TRUE(Shown(world->ui.gamePanel->panelContainer));
    EXPECT_TRUE(world->dependencyContainer.InGame);
}

TEST_F(MainPanelControllerTest, AReleaseAloneDoesNotPlay) {
    BuildToLobby();
    testing::Recorder<CameraType, float, std::function<void()>> change(
        CineCameraController::ChangeCameraAction);
    world->uiInput.PointerUp(Centre(*world->ui.playArea));
    EXPECT_TRUE(change.calls.empty());
    EXPECT_TRUE(Shown(Lobby().panelContainer));
}

TEST_F(MainPanelControllerTest, EntrancesRestartFromTheirStartPositionsOnEachShowing) {
    BuildToLobby();
    StepSeconds(1);
    engine::RectTransform& tap = *Lobby().tapTextContainer;
    engine::RectTransform& store = *Lobby().buttonStoreRect;
    EXPECT_NEAR(tap.anchoredPosition.y, 0, 1e-3f);
    EXPECT_NEAR(store.anchoredPosition.x, -48, 1e-3f);
    // The lobby is already showing here; raising Main again must still put both rects back at
    // their start at once, before any step.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    EXPECT_EQ(tap.anchoredPosition, glm::vec2(0, -500));
    EXPECT_EQ(store.anchoredPosition, glm::vec2(300, 0));
    StepSeconds(0.28);
    // Both overshoot before they settle: the text runs from -500 past its rest at 0 to about 150,
    // and the button from 300 past -48 to about -100.
    EXPECT_NEAR(tap.anchoredPosition.y, 150, 3);
    EXPECT_NEAR(store.anchoredPosition.x, -100, 3);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);  // while still settling
    EXPECT_EQ(tap.anchoredPosition, glm::vec2(0, -500));
    // Both must still come to rest in the usual places, though the second entrance cut into the
    // first.
    StepSeconds(1);
    EXPECT_NEAR(tap.anchoredPosition.y, 0, 1e-3f);
    EXPECT_NEAR(store.anchoredPosition.x, -48, 1e-3f);
}

TEST_F(MainPanelControllerTest, TheBadgeShowsOnlyWithANewSkin) {
    BuildToLobby();
    engine::Image& badge = *Lobby().newSkinsImage;
    // The badge's object stays active whether or not there is a new skin; the Image's enabled flag
    // is what tells the two apart.
    EXPECT_TRUE(badge.gameObject().activeSelf());
    EXPECT_FALSE(badge.enabled()) << "the new profile's default skin is not new";
    world->playerStorage.ConcretePlayer().AddNewSkin(SkinType::Skin_Level_02);
    // The badge is read after another showing, so the test promises only that it is right whenever
    // the lobby is shown.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    EXPECT_TRUE(badge.enabled());
}

TEST_F(MainPanelControllerTest, TheStoreButtonClicksAndOpensTheStoreAlone) {
    BuildToLobby();
    StepSeconds(1);  // the button has slid in
    // Stops here if the button cannot be pressed yet, as the checks after the click would then
    // fail for a misleading reason.
    ASSERT_TRUE(Lobby().buttonStore->interactable);
    testing::Recorder<SoundType> sounds(SoundManager::PlaySomeSoundOnce);
    world->uiInput.Click(Centre(*Lobby().buttonStore));
    EXPECT_EQ(sounds.calls, (std::vector<std::tuple<SoundType>>{{SoundType::ButtonClick}}));
    EXPECT_TRUE(Shown(&world->ui.storePanel->panelContainer->gameObject()));
    EXPECT_FALSE(Shown(Lobby().panelContainer));
}

}  // namespace
}  // namespace game
