#include "game/player/PlayerTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Tags.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/IEnemy.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

// A bot as the roster would hand it to the trigger; its destruction may end the level, as the
// ranking does when the last bot goes.
class FakeBot : public engine::Component, public IEnemy {
public:
    game::KrakenData* data = nullptr;
    bool endsLevel = false;
    int destructs = 0;
    game::KrakenData& KrakenData() override { return *data; }
    engine::Transform& GetEnemyBodyTransform() override { return transform(); }
    void Destruct(glm::vec3) override {
        ++destructs;
        if (endsLevel) GameManager::LevelFinishAction.Raise(LevelResult::Win);
    }
};

class CountingBoss : public EnemyBoss {
public:
    int destructs = 0;
    void Destruct(glm::vec3) override { ++destructs; }
};

// What the result screen would read when the level ends.
struct ResultProbe {
    GameWorld* world = nullptr;
    std::vector<std::pair<int, int>> scoreAndCoins;
    std::vector<LevelStage> stages;
    void Finish(LevelResult) {
        scoreAndCoins.emplace_back(world->level.playerController->KrakenData().Score,
                                   world->dependencyContainer.RewardedCoins);
    }
    void Stage(LevelStage s, std::function<void()>) { stages.push_back(s); }
};

class PlayerTriggerTest : public LevelFixture {
protected:
    PlayerTrigger& trigger() { return *player().playerTrigger; }

    engine::Collider& MakeBot(int level, int score, bool shielded = false) {
        engine::GameObject& o = world->scene.CreateObject("Bot");
        o.tag = Tags::Enemy;
        auto& collider = o.AddComponent<engine::SphereCollider>(0.5f);
        collider.SetIsTrigger(true);
        auto& d = o.AddComponent<KrakenData>();
        d.Level = level;
        d.Score = score;
        d.IsAlive = true;
        d.Shilded = shielded;
        bot = &o.AddComponent<FakeBot>();
        bot->data = &d;
        o.transform.SetLocalPosition(glm::vec3(30, 0, 30));
        world->scene.FlushCreated();
        return collider;
    }

    FakeBot* bot = nullptr;
};

TEST_F(PlayerTriggerTest, AKrakenEatsPropsUpToOneLevelAboveItsOwn) {
    BuildLobby();
    StartLevel();
    struct Case {
        int level;
        int needLevel;
        bool eaten;
    };
    for (const Case c : {Case{3, 4, true}, Case{3, 5, false}, Case{0, 1, true}, Case{0, 2, false},
                         Case{5, 2, true}}) {
        PropsObject& prop = IsolatedProp(c.needLevel);
        prop.Config();
        data().Level = c.level;
        data().Score = 0;
        trigger().OnTriggerEnter(*prop.PropColllider);
        EXPECT_EQ(prop.IsDestructed(), c.eaten) << c.level << " eats " << c.needLevel;
        EXPECT_EQ(data().Score, c.eaten ? c.needLevel * 3 + 3 : 0);
    }
}

TEST_F(PlayerTriggerTest, NothingIsEatenOutsideALevelOrTwice) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(1);
    trigger().OnTriggerEnter(*prop.PropColllider);
    EXPECT_FALSE(prop.IsDestructed()) << "in the lobby";
    StartLevel();
    trigger().OnTriggerEnter(*prop.PropColllider);
    const float progress = player().levelProgress;
    trigger().OnTriggerEnter(*prop.PropColllider);
    EXPECT_FLOAT_EQ(player().levelProgress, progress) << "a prop being eaten gives nothing more";
}

TEST_F(PlayerTriggerTest, TouchingAPropInTheSceneEatsItAndItFliesToTheMouth) {
    BuildLobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(1);
    PlaceBeside(prop);
    Step(3);
    EXPECT_TRUE(prop.IsDestructed());
    EXPECT_GT(player().levelProgress, 0.0f);
    StepSeconds(0.6);
    EXPECT_FALSE(prop.PropGameObject()->activeSelf()) << "swallowed";
}

TEST_F(PlayerTriggerTest, TheReArmedTriggerReportsWhatItAlreadyOverlaps) {
    BuildLobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(2);
    PlaceBeside(prop);
    Step(3);
    EXPECT_FALSE(prop.IsDestructed()) << "too big at level 0";
    data().Level = 1;
    Step(3);
    EXPECT_FALSE(prop.IsDestructed()) << "the overlap was reported once";
    player().PlayerLevelUp();
    StepSeconds(0.15);
    EXPECT_FALSE(prop.IsDestructed()) << "the trigger is off for 0.2 s";
    StepSeconds(0.15);
    EXPECT_TRUE(prop.IsDestructed());
}

TEST_F(PlayerTriggerTest, SmallerUnshieldedBotsAreEatenForCoinsHalfTheirScoreAndProgress) {
    BuildLobby();
    StartLevel();
    data().Level = 3;
    engine::Collider& same = MakeBot(3, 40);
    trigger().OnTriggerEnter(same);
    EXPECT_EQ(bot->destructs, 0) << "equal levels never eat each other";
    engine::Collider& shielded = MakeBot(1, 40, true);
    trigger().OnTriggerEnter(shielded);
    EXPECT_EQ(bot->destructs, 0);

    engine::Collider& small = MakeBot(2, 5);
    player().levelProgress = 0.1f;
    trigger().OnTriggerEnter(small);
    EXPECT_EQ(bot->destructs, 1);
    EXPECT_FALSE(bot->data->IsAlive);
    EXPECT_EQ(data().Score, 2);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 150);
    EXPECT_NEAR(player().levelProgress, 0.1f + 0.25f * 2, 1e-5f);
}

TEST_F(PlayerTriggerTest, TheWinningBitePaysBeforeTheResultAndGrowsNothingAfterIt) {
    BuildLobby();
    StartLevel();
    const int surfacing = world->playerStorage.PlayerParams().LevelToUpWorld() - 1;
    ResultProbe probe{.world = world.get()};
    GameManager::LevelFinishAction.Add(&probe, &ResultProbe::Finish);
    LevelController::ChangeLevelTypeAction.Add(&probe, &ResultProbe::Stage);
    data().Level = surfacing - 1;
    data().Score = 10;
    player().levelProgress = 0.9f;
    engine::Collider& last = MakeBot(surfacing - 2, 30);
    bot->endsLevel = true;
    trigger().OnTriggerEnter(last);
    ASSERT_EQ(probe.scoreAndCoins.size(), 1u);
    EXPECT_EQ(probe.scoreAndCoins[0], std::make_pair(25, 150)) << "the result shows the bite";
    EXPECT_EQ(data().Level, surfacing - 1) << "the gain would have surfaced under the result";
    EXPECT_TRUE(probe.stages.empty());
    EXPECT_EQ(level().GetLevelStage(), LevelStage::Down);
    GameManager::LevelFinishAction.Remove(&probe, &ResultProbe::Finish);
    LevelController::ChangeLevelTypeAction.Remove(&probe, &ResultProbe::Stage);
}

TEST_F(PlayerTriggerTest, BossesOfTheKrakensLevelOrBelowAreEatenForCoinsOnly) {
    BuildLobby();
    StartLevel();
    engine::GameObject& o = world->scene.CreateObject("Boss");
    o.tag = Tags::Boss;
    auto& collider = o.AddComponent<engine::SphereCollider>(1.0f);
    auto& boss = o.AddComponent<CountingBoss>();
    o.transform.SetLocalPosition(glm::vec3(-30, 0, -30));
    world->scene.FlushCreated();
    data().Level = 2;
    boss.Level = 3;
    trigger().OnTriggerEnter(collider);
    EXPECT_EQ(boss.destructs, 0);
    boss.Level = 2;
    player().levelProgress = 0.4f;
    trigger().OnTriggerEnter(collider);
    EXPECT_EQ(boss.destructs, 1);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 250);
    EXPECT_EQ(data().Score, 0);
    EXPECT_FLOAT_EQ(player().levelProgress, 0.4f);
}

}  // namespace
}  // namespace game
