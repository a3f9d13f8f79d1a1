/*
 * Covers the splash, which fills a bar and then loads the profile, and the rate popup. The splash
 * test starts from Build and steps through the filling itself, while the popup tests start in the
 * lobby. They open the popup either directly, along the current panel, or by raising a level's
 * start and finish and then showing the lobby again. Cases in one test share a world, so state
 * left by one carries into the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/GameObject.h"
#include "engine/services/AppVersion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/RatePopupController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class PopupsTest : public testing::InterfaceFixture {};

TEST_F(PopupsTest, TheSplashShowsTheVersionFillsFromATenthThenLoadsTheProfile) {
    Build();
    testing::Recorder<> loaded(GameManager::PlayerLoadedAction);
    Step();
    PromoPanelController& promo = *world->ui.promoPanel;
    EXPECT_TRUE(Shown(promo.panelContainer));
    EXPECT_EQ(promo.buildVersionText->text, "ver." + std::string(engine::AppVersion()));
    EXPECT_NEAR(promo.loadingSlider->value(), 0.1f, 0.02f);
    // The checks stand 0.1 s either side of the filling time: not loaded just before it, loaded
    // exactly once just after.
    StepSeconds(promo.fillingTime - 0.1);
    EXPECT_TRUE(loaded.calls.empty());
    EXPECT_LT(promo.loadingSlider->value(), 1.0f);
    StepSeconds(0.2);
    EXPECT_EQ(loaded.calls.size(), 1u);
    EXPECT_FLOAT_EQ(promo.loadingSlider->value(), 1.0f);
    EXPECT_FALSE(Shown(promo.panelContainer)) << "the lobby replaced it";
    EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
}

class RatePopupTest : public testing::InterfaceFixture {
protected:
    RatePopupController& Popup() { return *world->ui.ratePopup; }
    void ClickButton(engine::Button* b) { world->uiInput.Click(Centre(*b)); }
};

TEST_F(RatePopupTest, EveryAnswerRecordsTheAttemptAndOnlyRatingOpensTheStore) {
    BuildToLobby();
    using namespace std::chrono;
    const auto now = sys_days{2026y / 12 / 22} + 10h;
    // The fixed time is captured by value because the world, and with it this function, outlives
    // the local variable.
    world->playerStorage.now = [now] { return now; };
    struct Case {
        // A pointer to member lets the table name a button before a popup is at hand; it is
        // applied to Popup() in the loop.
        engine::Button* RatePopupController::*button;
        bool rated;
        size_t links;
    };
    // The rating case has to come last. The list of opened links is not cleared between cases, so
    // after a rating the other two would count one link instead of none.
    const Case cases[] = {{&RatePopupController::closeButton, false, 0},
                          {&RatePopupController::notGoodButton, false, 0},
                          {&RatePopupController::goodButton, true, 1}};
    for (const Case& c : cases) {
        UIController::ShowUIPanelAlongAction.Raise(UIPanelType::PU_RateUs);
        ASSERT_TRUE(Shown(Popup().panelContainer));
        ClickButton(Popup().*c.button);
        EXPECT_FALSE(Shown(Popup().panelContainer));
        EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer)) << "the popup hides only itself";
        EXPECT_EQ(world->playerStorage.ConcretePlayer().IsRateUs, c.rated);
        EXPECT_EQ(urlOpener.opened.size(), c.links);
    }
    EXPECT_EQ(urlOpener.opened.at(0), Popup().StoreLink());
    EXPECT_EQ(Popup().StoreLink(), content.ui.storeLinkPrefix + content.ui.applicationIdentifier);
}

TEST_F(RatePopupTest, OfferedAlongTheLobbyAfterAWonLevelWhenThePromptIsDue) {
    BuildToLobby();
    Player& player = world->playerStorage.ConcretePlayer();
    struct Case {
        LevelResult result;
        int mission;
        bool offered;
    };
    const int due = content.gameStorage.GameBaseParameters().PlayerLevelToRateUs();
    // If the prompt were due at 10, a win at 10 would move the profile to 11 and bring the offer,
    // while a win at 8 would reach only 9 and bring none. A loss brings none even at 10.
    const Case cases[] = {{LevelResult::Win, due, true},
                          {LevelResult::Lose, due, false},
                          // A win moves the profile on one level before the lobby asks.
                          {LevelResult::Win, due - 2, false}};
    for (const Case& c : cases) {
        // Closes what the previous case may have left open, so that a leftover popup cannot pass
        // for an offer.
        Popup().Hide();
        player.PlayerCurrentMission = c.mission;
        GameManager::LevelStartAction.Raise();
        GameManager::LevelFinishAction.Raise(c.result);
        // After a loss this win must not earn an offer; the first result of a level stands.
        GameManager::LevelFinishAction.Raise(LevelResult::Win);  // later raises do not count
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
        EXPECT_EQ(Shown(Popup().panelContainer), c.offered) << ToString(c.result) << c.mission;
        EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
        // The second showing closes the popup and must not bring it back, because the first one
        // used up the offer.
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
        if (c.offered) {
            EXPECT_FALSE(Shown(Popup().panelContainer)) << "offered once per won level";
        }
    }
}

}  // namespace
}  // namespace game
