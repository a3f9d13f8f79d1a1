#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class InterfaceLayoutTest : public testing::InterfaceFixture {};

// Every panel, on phones and a tablet, keeps everything it draws on the screen.
TEST_F(InterfaceLayoutTest, EveryPanelFitsPortraitScreens) {
    BuildToLobby();
    StepSeconds(1);  // entrances settled
    const glm::vec2 screens[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}, {540, 960}};
    const auto check = [&](glm::vec2 screen, UIPanelType panel) {
        const auto& items = world->uiInput.BuildDrawList();
        EXPECT_FALSE(items.empty()) << ToString(panel);
        for (const engine::UIDrawItem& item : items) {
            const std::string what =
                item.graphic->gameObject().name + " on " + std::string(ToString(panel)) + " at " +
                std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            EXPECT_GE(item.rect.min.x, -0.5f) << what;
            EXPECT_GE(item.rect.min.y, -0.5f) << what;
            EXPECT_LE(item.rect.max.x, screen.x + 0.5f) << what;
            EXPECT_LE(item.rect.max.y, screen.y + 0.5f) << what;
        }
    };
    for (const glm::vec2 screen : screens) {
        world->uiInput.SetScreenSize(screen);
        for (const UIPanelType panel :
             {UIPanelType::Main, UIPanelType::Game, UIPanelType::PU_RateUs, UIPanelType::None}) {
            if (panel == UIPanelType::PU_RateUs) {
                UIController::ShowUIPanelAlongAction.Raise(panel);
            } else {
                UIController::ShowUIPanelAloneAction.Raise(panel);
            }
            StepSeconds(1);  // entrances settled, the hint grown in
            check(screen, panel);
        }
    }
    // Last: showing the splash again would load the profile once its bar is full.
    for (const glm::vec2 screen : screens) {
        world->uiInput.SetScreenSize(screen);
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Promo);
        check(screen, UIPanelType::Promo);
    }
}

TEST_F(InterfaceLayoutTest, TheHudTopStripHoldsTimerBarAndLevelAboveThePlayArea) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    const auto top = [&](const char* name) {
        return world->scene.Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
    };
    const engine::Rect strip = top("GameTopStrip");
    EXPECT_NEAR(strip.max.y, 1920, 0.5f);
    for (const char* name : {"GameTimer", "GameProgressBar", "GameLevelLabel"}) {
        const engine::Rect r = top(name);
        EXPECT_GE(r.min.y, strip.min.y) << name;
        EXPECT_LE(r.max.y, strip.max.y) << name;
    }
    EXPECT_GT(top("GameTimer").min.y, top("GameProgressBar").max.y) << "timer above the bar";
    EXPECT_GT(top("GameProgressBar").min.y, top("GameLevelLabel").max.y) << "bar above its level";
}

TEST_F(InterfaceLayoutTest, ALandscapeWindowKeepsTheHudToItsShareOfTheHeight) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StepSeconds(1);
    const auto rect = [&](const char* name) {
        return world->scene.Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
    };
    world->uiInput.SetScreenSize({1080, 1920});
    const float portraitShare = rect("GameTopStrip").height() / 1920.0f;
    world->uiInput.SetScreenSize({1280, 720});
    EXPECT_NEAR(rect("GameTopStrip").height() / 720.0f, portraitShare, 0.01f);
    EXPECT_LE(rect("GameJoystickPad").height(), 720.0f * 0.25f);
}

}  // namespace
}  // namespace game
