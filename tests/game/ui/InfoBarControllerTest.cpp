/*
 * Checks how money is written and how the top bar behaves: when it shows, how it and its settings
 * panel slide, what the switches change, and how flying coin icons pay into the profile. Tests
 * raise static UI actions or click buttons in a built scene, then read the bar, the profile and
 * the save store. BuildToLobby has to come first, because the helpers reach into the world it
 * creates. Raised actions are checked at once, while slides, counts and flights need stepped time,
 * so the place of each step between the checks matters.
 */
#include "game/ui/InfoBarController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/ui/MoneyFormat.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/TopListLevelEnd.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// Each row pins one formatting rule. A comma groups thousands, zeros pad to a minimum width (42
// with "0000" gives 0042), and other characters are copied as they stand. A minus sign goes in
// front of the literal prefix, so -1500 gives -$1,500 and not $-1,500.
TEST(MoneyFormatTest, DigitPlacesGroupsAndLiterals) {
    struct Case {
        long long value;
        const char* format;
        const char* shows;
    };
    const Case cases[] = {
        {1234567, "$#,0", "$1,234,567"},
        {12500, "$#,0", "$12,500"},
        {0, "$#,0", "$0"},
        {999, "$#,0", "$999"},
        {1000, "$#,0", "$1,000"},
        {-1500, "$#,0", "-$1,500"},
        {42, "0000", "0042"},
        {1234, "#,0 coins", "1,234 coins"},
        {1234, "#0", "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.value, c.format), c.shows) << c.value << " " << c.format;
}

// Adds short ways to reach the bar, its icon pool and the profile. They dereference the built
// world, so none of them may be used before BuildToLobby.
class InfoBarControllerTest : public testing::InterfaceFixture {
protected:
    InfoBarController& bar() { return *world->ui.infoBar; }
    Player& profile() { return world->playerStorage.ConcretePlayer(); }
    bool barShown() { return Shown(bar().container); }
    // Counts the active icons in the pool. An icon at rest stays in the pool but inactive, so this
    // number is the icons in flight, not the pool's size.
    int flying() {
        int n = 0;
        for (const engine::RectTransform* icon : bar().bulletsIconPool)
            n += icon->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Clicks through the UI input at the button's centre at that moment, so a button still sliding
    // is hit where it is now.
    void Press(engine::Button* b) { world->uiInput.Click(Centre(*b)); }
    // One frame per fixed step, so the flight launches one icon a frame.
    void FixedSteps(int n) { Step(n, 0.02); }
};

TEST_F(InfoBarControllerTest, ShownOnTheLobbyStoreAndResultAndHiddenOnEveryOtherPanel) {
    BuildToLobby();
    EXPECT_TRUE(barShown());
    struct Case {
        UIPanelType type;
        bool shown;
    };
    // The order makes the bar change state between most rows: Game hides it, Store brings it back,
    // None hides it again. The last row returns to Main, proving the bar can come back after
    // several hidden panels.
    const Case cases[] = {{UIPanelType::Game, false},      {UIPanelType::Store, true},
                          {UIPanelType::None, false},      {UIPanelType::LevelResult, true},
                          {UIPanelType::PU_RateUs, false}, {UIPanelType::Promo, false},
                          {UIPanelType::Main, true}};
    for (const Case& c : cases) {
        UIController::ShowUIPanelAloneAction.Raise(c.type);
        EXPECT_EQ(barShown(), c.shown) << ToString(c.type);
    }
}

TEST_F(InfoBarControllerTest, TheCounterFollowsTheMoneyFormat) {
    BuildToLobby();
    profile().ChangeCoins(1234567);
    // The coins count up over time, so the text is read only after the count has had time to
    // finish.
    StepSeconds(0.6);
    EXPECT_EQ(bar().currencySoft->text, "$1,234,567");
}

TEST_F(InfoBarControllerTest, TheBarDropsInOnceAndShowingItAgainDoesNotReplayTheEntry) {
    BuildToLobby();
    engine::RectTransform& top = *bar().topBarContainer;
    // The lobby already shows the bar, so it must be hidden first; otherwise showing Main would
    // play no entry.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    // No time is stepped since the bar was shown, so this reads the very start of the drop.
    EXPECT_FLOAT_EQ(top.anchoredPosition.y, 200.0f) << "from above";
    StepSeconds(0.4);
    EXPECT_NEAR(top.anchoredPosition.y, -50.0f, 2.0f) << "overshoots";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(top.anchoredPosition.y, 0.0f);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    EXPECT_FLOAT_EQ(top.anchoredPosition.y, 0.0f) << "already shown: no entry";
}

TEST_F(InfoBarControllerTest, TheSettingsPanelSlidesInAndReopeningWhileClosingRestartsIt) {
    BuildToLobby();
    engine::RectTransform& panel = *bar().settingsPanel;
    // The slide's length comes from the game's parameters. The waits are derived from it, with
    // 0.05 s to spare, so they follow a change of that setting.
    const float time = content.gameStorage.GameBaseParameters().TimeToInteractUI();
    ASSERT_FALSE(panel.gameObject().activeSelf());
    Press(bar().settingsButton);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(bar().backgroundImage->activeSelf());
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, -200.0f);
    StepSeconds(time + 0.05);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, 0.0f);

    Press(bar().settingsButton);  // close
    StepSeconds(time / 2);
    EXPECT_LT(panel.anchoredPosition.x, -10.0f);
    // Asks for the open state directly instead of pressing the button, while the close is half
    // done. The panel jumps back to -200 rather than turning round from where it is.
    bar().SettingsDisplayStatus(true);  // open again, halfway out
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, -200.0f) << "the slide starts over";
    // Longer than the rest of the interrupted close, so if that close were still alive it would
    // have switched the panel off by now.
    StepSeconds(time + 0.05);
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "the close that was running never ends it";
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, 0.0f);

    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StepSeconds(time + 0.05);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "hiding the bar closes the panel";
    EXPECT_FALSE(bar().backgroundImage->activeSelf());
}

TEST_F(InfoBarControllerTest, EachSwitchGoesToTheProfileAndThroughToSoundAndVibration) {
    BuildToLobby();
    Press(bar().settingsButton);
    StepSeconds(0.4);
    // Made after the settings button was pressed, so that click is not counted and the three
    // switches account for all three calls.
    testing::Recorder<SoundType> clicks(SoundManager::PlaySomeSoundOnce);

    Press(bar().musicButton);
    EXPECT_FALSE(profile().IsMusicOn());
    EXPECT_FALSE(SoundManager::CanPlayMusic);
    EXPECT_TRUE(bar().imageMusicOff->activeSelf());
    Press(bar().soundButton);
    EXPECT_FALSE(profile().IsSoundOn());
    EXPECT_FALSE(SoundManager::CanPlaySounds);
    EXPECT_TRUE(bar().imageSoundOff->activeSelf());
    Press(bar().vibrationButton);
    EXPECT_FALSE(profile().IsVibrationcOn());
    EXPECT_FALSE(VibrationController::CanVibration);
    EXPECT_TRUE(bar().imageVibrationOff->activeSelf());
    EXPECT_EQ(clicks.calls.size(), 3u) << "each press clicks";

    // Starts listening only now, so the single call expected below can come only from turning the
    // music back on.
    testing::Recorder<SoundType, std::function<bool()>> melody(
        SoundManager::PlaySomeSoundContinuous);
    Press(bar().musicButton);
    EXPECT_TRUE(SoundManager::CanPlayMusic);
    EXPECT_FALSE(bar().imageMusicOff->activeSelf());
    ASSERT_EQ(melody.calls.size(), 1u) << "music back on plays the melody";
    EXPECT_EQ(std::get<0>(melody.calls[0]), SoundType::MainMelody);
}

TEST_F(InfoBarControllerTest, AFlightLaunchesOneIconPerFixedStepAndCreditsWithTheLast) {
    BuildToLobby();
    const int before = profile().PlayerCoins();
    // 250 coins carried by 30 icons. After 10 steps 10 icons are out, after 29 still nothing is
    // credited, and the 30th launch credits the whole 250 at once.
    InfoBarController::ShowCoinsAnimationUIAction.Raise(glm::vec2(540, 960), 250, 30);
    FixedSteps(10);
    EXPECT_EQ(flying(), 10);
    EXPECT_EQ(profile().CoinsToSave(), before) << "not before the last icon";
    FixedSteps(19);
    EXPECT_EQ(flying(), 29);
    FixedSteps(1);
    EXPECT_EQ(flying(), 30);
    EXPECT_GE(bar().bulletsIconPool.size(), 30u) << "the pool grew from its 10 icons";
    // CoinsToSave jumps to the full sum at the last launch, while PlayerCoins climbs towards it;
    // the two agree again once the count ends.
    EXPECT_EQ(profile().CoinsToSave(), before + 250) << "credited with the last launch";
    EXPECT_LT(profile().PlayerCoins(), before + 250) << "the counter is still counting up";
    StepSeconds(1.2);
    EXPECT_EQ(flying(), 0) << "every icon back in the pool";
    EXPECT_EQ(profile().PlayerCoins(), before + 250);
}

TEST_F(InfoBarControllerTest, NoCoinsWithThirtyIconsStillFliesThirtyAndCreditsNothing) {
    BuildToLobby();
    const int before = profile().CoinsToSave();
    InfoBarController::ShowCoinsAnimationUIAction.Raise(glm::vec2(540, 960), 0, 30);
    FixedSteps(30);
    EXPECT_EQ(flying(), 30);
    EXPECT_EQ(profile().CoinsToSave(), before);
    // Zero icons means no launch to wait for, so the 40 coins are there without a single step.
    InfoBarController::ShowCoinsAnimationUIAction.Raise(glm::vec2(540, 960), 40, 0);
    EXPECT_EQ(profile().CoinsToSave(), before + 40) << "no icons: credited at once";
}

TEST_F(InfoBarControllerTest, IconsFlyFromAroundTheStartToTheCounter) {
    BuildToLobby();
    StepSeconds(0.6);  // the bar has dropped in: the counter is where it stays
    const glm::vec2 start(540, 960);
    InfoBarController::ShowCoinsAnimationUIAction.Raise(start, 10, 1);
    FixedSteps(1);
    engine::RectTransform* icon = nullptr;
    for (engine::RectTransform* i : bar().bulletsIconPool)
        if (i->gameObject().activeSelf()) icon = i;
    ASSERT_NE(icon, nullptr);
    // The launch point is scattered up to 100 pixels around the start; the extra half pixel
    // absorbs rounding.
    EXPECT_LE(glm::distance(icon->PixelPosition(), start), 100.5f);
    StepSeconds(0.81);
    EXPECT_LT(glm::distance(icon->PixelPosition(), bar().targetBullets->PixelPosition()), 1.0f);
}

TEST_F(InfoBarControllerTest, ASaveDuringTheFlightKeepsTheCoinsAndTheLandingDoesNotDoubleThem) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    GameManager::LevelStartAction.Raise();
    world->dependencyContainer.RewardedCoins = 300;
    GameManager::LevelFinishAction.Raise(LevelResult::Win);
    StepSeconds(2);
    // Taken after the win has settled and before Continue is clicked, so the difference measured
    // later is only what the flight pays.
    const int before = profile().PlayerCoins();
    world->uiInput.Click(Centre(*world->ui.resultPanel->topListLevelEnd->buttonContinue));
    StepSeconds(0.3);  // the list is gone, the icons are leaving
    // Pausing writes the save while the coins are still on their way. The saved sum must already
    // be complete, or quitting now would lose the reward.
    world->scene.ApplicationPause(true);
    world->scene.ApplicationPause(false);
    auto saved = nlohmann::json::parse(*store.Get(world->playerStorage.playerSaveKeyString));
    EXPECT_EQ(saved["playerCoins"], before + 355);
    StepSeconds(2);
    EXPECT_EQ(profile().PlayerCoins(), before + 355);
    // Saves again after the landing. If the landing paid a second time, this would read before +
    // 710 instead of before + 355.
    world->scene.ApplicationPause(true);
    saved = nlohmann::json::parse(*store.Get(world->playerStorage.playerSaveKeyString));
    EXPECT_EQ(saved["playerCoins"], before + 355) << "credited once";
}

TEST_F(InfoBarControllerTest, EachSwitchIsSavedAsItChanges) {
    BuildToLobby();
    Press(bar().settingsButton);
    StepSeconds(0.4);
    // Reads the store afresh on each call. No pause or step comes between a press and its check,
    // so the switch itself must write the save. The searched text has no space after the colon, so
    // it also relies on compact JSON.
    const auto saved = [&] { return store.Get("_playerSave_template").value_or(""); };
    Press(bar().musicButton);
    EXPECT_NE(saved().find("\"isMusicOn\":false"), std::string::npos) << saved();
    Press(bar().soundButton);
    EXPECT_NE(saved().find("\"isSoundOn\":false"), std::string::npos) << saved();
    Press(bar().vibrationButton);
    EXPECT_NE(saved().find("\"isVibrationcOn\":false"), std::string::npos) << saved();
}

}  // namespace
}  // namespace game
