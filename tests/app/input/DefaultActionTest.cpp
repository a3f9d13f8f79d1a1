/*
 * Checks which control app::PressDefaultAction presses, first on small hand-built scenes and then
 * on the game's own interface. The hand-built cases lay out buttons that count their clicks, flush
 * the scene and hand its events to the function, whose result tells whether something was pressed.
 * The game cases bring the world to the lobby or the result screen and watch the game's actions
 * through recorders.
 */
#include "app/input/DefaultAction.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PointerDownTrigger.h"
#include "game/core/GameManager.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/StorePanelController.h"
#include "game/ui/UIController.h"
#include "tests/engine/ui/UITestScene.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

class DefaultActionTest : public ::testing::Test {
protected:
    // The listener keeps the raw `clicks` pointer and writes through it, so the caller's counter
    // has to live as long as the button can be pressed. Two buttons may share a counter when a
    // test cares just for the sum.
    engine::Button& AddButton(const std::string& name, glm::vec2 min, glm::vec2 size, int* clicks) {
        auto& image = ui_.AddImage(name, nullptr, min, size);
        auto& button = image.gameObject().AddComponent<engine::Button>();
        button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void TearDown() override { ui_.scene.Teardown(); }
    engine::testing::UITestScene ui_;
};

TEST_F(DefaultActionTest, ANamedButtonWinsOverABiggerOne) {
    int store = 0, back = 0, next = 0;
    // At 1080 by 900 this is by far the largest button, and it is added first, so a choice by size
    // or by order of adding would press it.
    AddButton("StoreButton", {0, 0}, {1080, 900}, &store);
    AddButton("BackButton", {0, 1000}, {300, 200}, &back);
    AddButton("ContinueButton", {400, 1000}, {300, 200}, &next);
    ui_.Flush();
    EXPECT_TRUE(app::PressDefaultAction(ui_.events));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(back + store, 0);
}

TEST_F(DefaultActionTest, TheLobbysTapAreaIsPressedOnPointerDown) {
    int store = 0, taps = 0;
    auto& area = ui_.AddImage("TapToPlay", nullptr, {0, 0}, {1080, 1920});
    area.gameObject().AddComponent<engine::PointerDownTrigger>().onPointerDown.AddListener(
        [&taps](const engine::PointerEventData&) { ++taps; });
    // The store button spans x 800 to 1000 and y 900 to 1100, inside the tap area but clear of its
    // middle at (540, 960).
    AddButton("Store", {800, 900}, {200, 200}, &store);
    ui_.Flush();
    EXPECT_TRUE(app::PressDefaultAction(ui_.events));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(store, 0);
}

TEST_F(DefaultActionTest, CoveredOrSwitchedOffControlsAreNotPressed) {
    int play = 0;
    AddButton("PlayButton", {0, 0}, {500, 500}, &play);
    ui_.AddImage("Popup", nullptr, {0, 0}, {1080, 1920});  // covers it and takes the taps
    // Added after the popup, unlike the play button, so this half of the test rests on
    // `interactable` and not on being covered.
    auto& off = AddButton("OkButton", {600, 600}, {100, 100}, &play);
    off.interactable = false;
    ui_.Flush();
    EXPECT_FALSE(app::PressDefaultAction(ui_.events));
    EXPECT_EQ(play, 0);
}

class DefaultActionSceneTest : public game::testing::InterfaceFixture {};

TEST_F(DefaultActionSceneTest, InTheLobbyTheKeyStartsALevelAndLeavesTheStoreShut) {
    BuildToLobby();
    StepSeconds(1);  // the store button has slid in
    // Recording begins once the lobby stands, so a start raised while building it would not be
    // counted.
    game::testing::Recorder<> start(game::GameManager::LevelStartAction);
    EXPECT_TRUE(app::PressDefaultAction(world->uiInput));
    StepSeconds(1);
    EXPECT_EQ(start.calls.size(), 1u) << "the transparent play area is the lobby's main control";
    EXPECT_FALSE(Shown(&world->ui.storePanel->panelContainer->gameObject()));
    EXPECT_FALSE(Shown(world->ui.mainPanel->panelContainer));
}

TEST_F(DefaultActionSceneTest, OnTheResultScreenTheKeyPressesContinueThenBack) {
    BuildToLobby();
    game::UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Game);
    game::GameManager::LevelStartAction.Raise();
    // The coins are set before the finish is raised, so they are in place when its listeners run.
    world->dependencyContainer.RewardedCoins = 150;
    game::GameManager::LevelFinishAction.Raise(game::LevelResult::Lose);
    StepSeconds(2);
    game::testing::Recorder<glm::vec2, int, int> flight(
        game::InfoBarController::ShowCoinsAnimationUIAction);
    game::testing::Recorder<> prepare(game::GameManager::PrepareLevelAction);
    EXPECT_TRUE(app::PressDefaultAction(world->uiInput));
    StepSeconds(0.3);
    EXPECT_EQ(flight.calls.size(), 1u) << "continue first";
    // The first press must not prepare a level even after 0.3 seconds, so the call counted below
    // belongs to the second press.
    EXPECT_TRUE(prepare.calls.empty());
    EXPECT_TRUE(app::PressDefaultAction(world->uiInput));
    EXPECT_EQ(prepare.calls.size(), 1u) << "then back, once the standings are gone";
    EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
}

}  // namespace
