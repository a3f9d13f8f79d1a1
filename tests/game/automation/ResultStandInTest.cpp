#include "game/automation/ResultStandIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameManager.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class ResultStandInTest : public testing::InterfaceFixture {
protected:
    // A level started from the lobby as its play sequence would, then ended.
    void PlayAndFinish() {
        BuildToLobby();
        standIn = std::make_unique<ResultStandIn>(*world);
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        GameManager::LevelStartAction.Raise();
        Run(0.5);
        ASSERT_TRUE(world->dependencyContainer.InGame);
        GameManager::LevelFinishAction.Raise(LevelResult::Win);
    }
    void Run(double seconds) {
        const double end = world->scene.time.time + seconds;
        while (world->scene.time.time < end) {
            standIn->Tick(world->scene.time.realtimeSinceStartup, 3.0);
            Step();
        }
    }
    void TearDown() override {
        // Built on the world, so it goes before the base teardown.
        standIn.reset();
        InterfaceFixture::TearDown();
    }
    std::unique_ptr<ResultStandIn> standIn;
};

TEST_F(ResultStandInTest, APersonGetsTheLobbyBackAFewSecondsAfterALevel) {
    PlayAndFinish();
    testing::Recorder<> prepare(GameManager::PrepareLevelAction);
    Run(2.5);
    EXPECT_TRUE(prepare.calls.empty()) << "the end of the level stays on screen for a moment";
    EXPECT_TRUE(Shown(world->ui.gamePanel->panelContainer));
    Run(1.0);
    EXPECT_EQ(prepare.calls.size(), 1u);
    EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
    Run(5.0);
    EXPECT_EQ(prepare.calls.size(), 1u) << "once per level";
}

TEST_F(ResultStandInTest, StepsAsideWhenAnotherPanelHasReplacedTheHud) {
    PlayAndFinish();
    // Raised before the delay is over, so the return is still pending when the HUD disappears.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    testing::Recorder<> prepare(GameManager::PrepareLevelAction);
    Run(4.0);
    EXPECT_TRUE(prepare.calls.empty());
}

}  // namespace
}  // namespace game
