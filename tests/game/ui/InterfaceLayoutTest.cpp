/*
 * Measures where the interface lands on screens of different shapes, using the rectangles the UI
 * computes and not rendered pictures. The tests show a panel, set a screen size and compare
 * rectangles in pixels, with y growing upwards. Most comparisons allow half a pixel for rounding.
 * Entrances have to be stepped to their end before measuring, since a panel still sliding in may
 * lie partly outside the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SkinViewItem.h"
#include "game/ui/StorePanelController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class InterfaceLayoutTest : public testing::InterfaceFixture {};

// Every panel, on phones and a tablet, keeps everything it draws on the screen.
TEST_F(InterfaceLayoutTest, EveryPanelFitsPortraitScreens) {
    BuildToLobby();
    StepSeconds(1);  // entrances settled
    // Two shapes of phone, 9:16 and the taller 9:20, a 3:4 tablet, and the 9:16 phone again at
    // half the size to catch anything that does not scale.
    const glm::vec2 screens[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}, {540, 960}};
    // Goes through everything the UI would draw for the current screen, so a newly added graphic
    // is covered without touching this test.
    const auto check = [&](glm::vec2 screen, UIPanelType panel) {
        const auto& items = world->uiInput.BuildDrawList();
        // With an empty list the loop below would check nothing and pass, so a panel that draws
        // nothing has to fail here.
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
        for (const UIPanelType panel : {UIPanelType::Main, UIPanelType::Game, UIPanelType::Store,
                                        UIPanelType::PU_RateUs, UIPanelType::None}) {
            // The rating popup is raised through the Along action right after Store in the list,
            // so it is checked together with whatever Store leaves on screen. The other panels are
            // raised alone.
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
        // Checked without stepping time, so the splash's bar cannot move on between one screen
        // size and the next.
        check(screen, UIPanelType::Promo);
    }
}

TEST_F(InterfaceLayoutTest, TheHudTopStripHoldsTimerBarAndLevelAboveThePlayArea) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    // Finds the object by its name in the scene, so renaming one of these objects breaks the test.
    const auto top = [&](const char* name) {
        return world->scene.Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
    };
    const engine::Rect strip = top("GameTopStrip");
    // The top edge of the strip meets the top of the default screen, which is 1920 pixels high.
    EXPECT_NEAR(strip.max.y, 1920, 0.5f);
    for (const char* name : {"GameTimer", "GameProgressBar", "GameLevelLabel"}) {
        const engine::Rect r = top(name);
        EXPECT_GE(r.min.y, strip.min.y) << name;
        EXPECT_LE(r.max.y, strip.max.y) << name;
    }
    // Compares the lower edge of one with the upper edge of the next, so they may not even touch.
    EXPECT_GT(top("GameTimer").min.y, top("GameProgressBar").max.y) << "timer above the bar";
    EXPECT_GT(top("GameProgressBar").min.y, top("GameLevelLabel").max.y) << "bar above its level";
}

TEST_F(InterfaceLayoutTest, ALandscapeWindowKeepsTheHudToItsShareOfTheHeight) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StepSeconds(1);
    // Measures anew on every call, which matters because the screen size changes between calls.
    const auto rect = [&](const char* name) {
        return world->scene.Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
    };
    world->uiInput.SetScreenSize({1080, 1920});
    const float portraitShare = rect("GameTopStrip").height() / 1920.0f;
    world->uiInput.SetScreenSize({1280, 720});
    // Compares shares of the height, not pixels. If the strip took 192 of 1920 pixels, a share of
    // 0.1, it would have to take about 72 of 720 here, give or take 7.
    EXPECT_NEAR(rect("GameTopStrip").height() / 720.0f, portraitShare, 0.01f);
    // At most a quarter of the height, which is 180 pixels in this window.
    EXPECT_LE(rect("GameJoystickPad").height(), 720.0f * 0.25f);
}

// The store's cards keep their number, picture, name, price and button inside the card, and every
// card of the shipped list is in view, upright or on its side.
TEST_F(InterfaceLayoutTest, TheStoreCardsHoldTheirPartsOnPhonesAndInALandscapeWindow) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    StepSeconds(1);
    // This local name hides the fixture's save store for the rest of the test.
    const StorePanelController& store = *world->ui.storePanel;
    for (const glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 2400), glm::vec2(1280, 720),
                                   glm::vec2(1920, 1080)}) {
        world->uiInput.SetScreenSize(screen);
        // One frame at the new size before anything is measured.
        Step();
        const std::string where =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        const auto rect = [](const engine::Component* c) {
            return c->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        };
        // The rectangle of the content's parent is the visible window of the list. The content
        // itself could reach beyond it, so measuring against the content would prove nothing about
        // what is in view.
        const engine::Rect view = rect(store.skinsContent->gameObject()
                                           .transform.parent()
                                           ->gameObject()
                                           .GetComponent<engine::RectTransform>());
        int shown = 0;
        for (const SkinViewItem* card : store.skinViews) {
            // Cards that are not busy hold no item and are left out of both the checks and the
            // count.
            if (!card->IsBusy) continue;
            ++shown;
            const engine::Rect box = rect(card);
            EXPECT_GE(box.min.y, view.min.y - 0.5f) << where;
            EXPECT_LE(box.max.y, view.max.y + 0.5f) << where;
            // Each of these must stay inside its own card on all four sides; the message names the
            // part and the screen that failed.
            const std::vector<const engine::Component*> parts = {
                card->nameText, card->priceText, card->skinImage, card->buttonBuy, card->indexText};
            for (const engine::Component* part : parts) {
                const engine::Rect r = rect(part);
                EXPECT_GE(r.min.x, box.min.x - 0.5f) << part->gameObject().name << " " << where;
                EXPECT_LE(r.max.x, box.max.x + 0.5f) << part->gameObject().name << " " << where;
                EXPECT_GE(r.min.y, box.min.y - 0.5f) << part->gameObject().name << " " << where;
                EXPECT_LE(r.max.y, box.max.y + 0.5f) << part->gameObject().name << " " << where;
            }
            // Text no smaller than 11 pixels, even in a short landscape window.
            EXPECT_GE(card->nameText->fontSize * rect(card).height() / 270.0f, 11.0f) << where;
            // The name and the button do not overlap.
            EXPECT_LE(rect(card->nameText).max.x, rect(card->buttonBuy).min.x + 0.5f) << where;
        }
        // One card for each item in the store. Without this count, a missing card would simply go
        // unchecked.
        EXPECT_EQ(shown, static_cast<int>(world->storeStorage.items.size()));
    }
}

}  // namespace
}  // namespace game
