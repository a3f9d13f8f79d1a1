/*
 * Ends levels with a given result and checks the coins and level number on the result panel, the
 * profile behind it, and the way back to the lobby. Finish plays a level, sets the reward, raises
 * LevelFinishAction and steps once so that the panel is up. A win adds the bonus to the reward and
 * moves the mission on, but the coins stay out of the profile's balance until they are sent off. A
 * save made in between must count them all the same.
 */
#include "game/ui/ResultPanelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/opponents/EnemiesController.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/TopListLevelEnd.h"
#include "game/ui/UIController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// The order in which the back button's events arrive.
struct BackLog {
    // One list serves four signals, as separate recorders would show each signal's calls but not
    // how they interleave.
    std::vector<std::string> calls;
    BackLog() {
        SoundManager::PlaySomeSoundOnce.Add(this, &BackLog::Sound);
        GameManager::PrepareLevelAction.Add(this, &BackLog::Prepare);
        UIController::ShowUIPanelAloneAction.Add(this, &BackLog::Panel);
        EnemiesController::ReservedAllEnemiesAction.Add(this, &BackLog::Reserve);
    }
    // The actions are static and outlive this object, so each Add needs its matching Remove, or a
    // later raise would call into a dead log.
    ~BackLog() {
        SoundManager::PlaySomeSoundOnce.Remove(this, &BackLog::Sound);
        GameManager::PrepareLevelAction.Remove(this, &BackLog::Prepare);
        UIController::ShowUIPanelAloneAction.Remove(this, &BackLog::Panel);
        EnemiesController::ReservedAllEnemiesAction.Remove(this, &BackLog::Reserve);
    }
    void Sound(SoundType t) { calls.push_back("sound " + std::string(ToString(t))); }
    void Prepare() { calls.push_back("prepare"); }
    void Panel(UIPanelType t) { calls.push_back("panel " + std::string(ToString(t))); }
    void Reserve() { calls.push_back("reserve bots"); }
};

class ResultPanelControllerTest : public testing::LeaderboardFixture {
protected:
    ResultPanelController& panel() { return *world->ui.resultPanel; }
    // Looked up on each call, because a test may replace the world and its profile midway.
    Player& profile() { return world->playerStorage.ConcretePlayer(); }
    int bonus() const { return content.gameStorage.GameBaseParameters().CoinReward(); }
    // A null object counts as not shown.
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    void Click(const engine::Button& b) {
        world->uiInput.Click(
            b.gameObject().GetComponent<engine::RectTransform>()->GetScreenRect().center());
    }
    // A level played from the lobby whose player ate `bots` bots, then finished.
    void Finish(LevelResult result, int bots) {
        PlayLevel();
        // Has to be set before the finish is raised, since a win adds its bonus on top: 150 * 2 +
        // 55 = 355.
        world->dependencyContainer.RewardedCoins = 150 * bots;
        GameManager::LevelFinishAction.Raise(result);
        Step();
    }
};

TEST_F(ResultPanelControllerTest, TheCoinsAndTheLevelPlayedByResult) {
    struct Case {
        const char* what;
        LevelResult result;
        int bots;
        std::string coins;
        int nextMission;
        bool celebrates;
    };
    // All cases start at mission 3. Only the win adds 55 to the coins, giving 300 + 55 = 355, and
    // moves on to mission 4.
    const Case cases[] = {
        {"two bots and a win", LevelResult::Win, 2, "x355", 4, true},
        {"a loss keeps what was eaten", LevelResult::Lose, 1, "x150", 3, false},
        {"a loss with nothing eaten", LevelResult::Lose, 0, "x0", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, but the stored profile is kept, which is why the balance is
        // read afresh below.
        world.reset();
        ResetGameStatics();
        PlayLevel();
        const int balance = profile().PlayerCoins();  // what earlier cases left in the store
        // Overrides whatever mission the stored profile brought along.
        profile().PlayerCurrentMission = 3;
        world->dependencyContainer.RewardedCoins = 150 * c.bots;
        GameManager::LevelFinishAction.Raise(c.result);
        Step();
        EXPECT_TRUE(Shown(panel().panelContainer));
        EXPECT_EQ(panel().coinsText->text, c.coins);
        EXPECT_EQ(panel().levelText->text, "3") << "the number of the level just played";
        EXPECT_EQ(profile().PlayerCurrentMission, c.nextMission);
        EXPECT_EQ(Shown(panel().winParticles), c.celebrates);
        EXPECT_EQ(profile().PlayerCoins(), balance) << "the coins wait for continue";
    }
    // Explains a failing x355 if the content's bonus is ever changed.
    ASSERT_EQ(bonus(), 55) << "the cases assume the shipped bonus";
}

TEST_F(ResultPanelControllerTest, ALevelReportedFinishedTwiceCountsOnce) {
    Finish(LevelResult::Win, 2);
    // Read after the first finish, so it already includes the win's step. A second bonus would
    // show as x410, and the late Lose must not take the win back.
    const int mission = profile().PlayerCurrentMission;
    GameManager::LevelFinishAction.Raise(LevelResult::Win);  // the top level in the same bite
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    EXPECT_EQ(panel().coinsText->text, "x355");
    EXPECT_EQ(profile().PlayerCurrentMission, mission);
    EXPECT_TRUE(Shown(panel().winParticles));
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 355);
}

TEST_F(ResultPanelControllerTest, BackPreparesTheNextLevelShowsTheLobbyAndReturnsTheBots) {
    Finish(LevelResult::Lose, 0);
    StepSeconds(0.5);
    // Starts listening after the finish, so only what the back button sets off is logged.
    BackLog log;
    Click(*panel().backButton);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sound ButtonClick", "prepare", "panel Main",
                                                   "reserve bots"}));
    EXPECT_FALSE(Shown(panel().panelContainer));
    EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
}

TEST_F(ResultPanelControllerTest, BackBeforeContinueStillSendsTheCoins) {
    // Listens from before the level, so coins sent too early would count as well and break the
    // single call expected below.
    testing::Recorder<glm::vec2, int, int> flight(InfoBarController::ShowCoinsAnimationUIAction);
    Finish(LevelResult::Win, 1);
    StepSeconds(0.5);
    Click(*panel().backButton);
    StepSeconds(0.3);
    ASSERT_EQ(flight.calls.size(), 1u);
    // One bot's 150 and the win bonus of 55, sent although continue was never pressed.
    EXPECT_EQ(std::get<1>(flight.calls[0]), 205);
    EXPECT_EQ(std::get<2>(flight.calls[0]), 30);
}

TEST_F(ResultPanelControllerTest, ASaveOnTheResultScreenKeepsTheLevelsCoins) {
    Finish(LevelResult::Win, 2);
    world->scene.ApplicationPause(true);  // the phone locked on the result screen
    const auto saved = nlohmann::json::parse(*store.Get(world->playerStorage.playerSaveKeyString));
    // The save adds the coins still waiting to the balance, so 0 on screen is stored as 355.
    EXPECT_EQ(saved["playerCoins"], 355);
    EXPECT_EQ(saved["playerCurrentMission"], 2);
    world->scene.ApplicationPause(false);
    EXPECT_EQ(profile().PlayerCoins(), 0) << "on screen the coins still wait for their flight";
}

}  // namespace
}  // namespace game
