/*
 * Puts the autoplay pilot into a stepped world and judges it by what comes out: the stick, the
 * level it reads off the HUD, coins, colliders and raised actions. The fixture tests build a
 * lobby, add the pilot, start a level, place the kraken and a bot, boss or booster by hand, then
 * step long enough for the pilot to see and answer. Growth listens to static actions for the first
 * test and has to leave them before the fixture is torn down. One test instead runs the whole
 * binary headless and counts events in its trace.
 */
#include "game/automation/Pilot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersController.h"
#include "game/core/Tags.h"
#include "game/leaderboard/TopListController.h"
#include "game/opponents/BossName.h"
#include "game/opponents/BossesController.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/EnemyStorage.h"
#include "game/ui/GamePanelController.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using testing::BotFixture;
using testing::LevelFixture;

// What a watcher of the pilot's level notes: each level change, each bite, each layer switch.
struct Growth {
    // Must be set before Subscribe: the handlers read the clock through it.
    engine::Scene* scene = nullptr;
    std::vector<std::pair<float, bool>> levelChanges;
    int bites = 0;
    // Scene time of the latest switch to the upper layer, not time since the level began; -1 means
    // it has not happened.
    float surfacedAt = -1;
    void Level(bool rose) { levelChanges.emplace_back(scene->time.time, rose); }
    void Bite() { ++bites; }
    // The callback that comes with the switch is ignored, as this handler only notes the time.
    void Stage(LevelStage s, std::function<void()>) {
        if (s == LevelStage::Up) surfacedAt = scene->time.time;
    }
    // Each Add hands over this object's address, so each needs its match in Unsubscribe before the
    // object goes away.
    void Subscribe() {
        GamePanelController::LevelUpTextAction.Add(this, &Growth::Level);
        TopListController::UpdateKrakersScoreAction.Add(this, &Growth::Bite);
        LevelController::ChangeLevelTypeAction.Add(this, &Growth::Stage);
    }
    void Unsubscribe() {
        GamePanelController::LevelUpTextAction.Remove(this, &Growth::Level);
        TopListController::UpdateKrakersScoreAction.Remove(this, &Growth::Bite);
        LevelController::ChangeLevelTypeAction.Remove(this, &Growth::Stage);
    }
};

class PilotTest : public BotFixture {
protected:
    // Runs for tests that never subscribed too, so Remove must cope with a handler that was not
    // added. The member growth is still alive here, and the base teardown comes after.
    void TearDown() override {
        growth.Unsubscribe();
        BotFixture::TearDown();
    }
    Growth growth;
};

TEST_F(PilotTest, ThePilotGrowsByEatingTheLevelAndSurfaces) {
    BuildLobby(7);
    growth.scene = &world->scene;
    growth.Subscribe();
    Pilot& pilot = AddPilot(*world);
    StartLevel();
    const float start = now();
    // The number of rises wanted before the surface. If LevelToUpWorld were 5, this would be 4:
    // the test then asks for at least 4 level changes, 8 bites and a final level of 5 or more.
    const int surfacing = world->playerStorage.PlayerParams().LevelToUpWorld() - 1;
    const float session = static_cast<float>(world->gameStorage.GameParameters().SessionDuration());
    // Stops at the end of the session, or 15 seconds after surfacing; those extra seconds give the
    // pilot time to grow in the upper layer for the last check.
    while (now() - start < session && (growth.surfacedAt < 0 || now() - growth.surfacedAt < 15))
        Step();

    ASSERT_GE(growth.surfacedAt, 0.0f)
        << "reached level " << data().Level << " after " << growth.bites << " bites";
    EXPECT_LT(growth.surfacedAt - start, session * 0.75f)
        << "a good player surfaces well within the session";
    for (const auto& [time, rose] : growth.levelChanges)
        EXPECT_TRUE(rose) << "at " << time;
    EXPECT_GE(growth.levelChanges.size(), static_cast<size_t>(surfacing));
    EXPECT_GE(growth.bites, 2 * surfacing);
    EXPECT_GE(pilot.shownLevel(), surfacing) << "it reads its level off the HUD";
    EXPECT_EQ(level().GetLevelStage(), LevelStage::Up);
    // Only the height is compared, since the pilot swims on sideways after it arrives.
    EXPECT_NEAR(player().transform().position().y, level().SpawnPoints()[1].point->position().y,
                0.1f);
    EXPECT_GT(data().Level, surfacing) << "and goes on growing in the surface layer";
}

TEST_F(PilotTest, ThePilotFleesABiggerBotNearbyAndChasesASmallerOneWithinReach) {
    BuildLobby();
    Pilot& pilot = AddPilot(*world);
    StartLevelWithBots();
    ParkOthers({});
    data().Level = 2;
    // The level is written straight into the data, so the body has to be resized by hand to match
    // it.
    player().Rules().Resize();
    StepSeconds(1.3);
    // Each case returns the kraken to this point, because the pilot swims off during the steps and
    // the offsets would no longer hold.
    const glm::vec3 here = player().transform().position();
    struct Case {
        const char* name;
        // Weighed against the kraken's level 2: a bot at 4 is bigger, one at 0 smaller.
        int botLevel;
        glm::vec3 offset;  // where the bot is put; the near ones in view, ahead of the kraken
        float toward;      // the sign the stick must take along the offset; 0: not towards it
    };
    const Case cases[] = {
        {"bigger, near: away", 4, glm::vec3(0, 0, 3.5f), -1},
        {"smaller, within reach: after it", 0, glm::vec3(0, 0, 4.0f), 1},
        {"bigger, far: no flight", 4, glm::vec3(0, 0, 18.0f), 0},
    };
    for (const Case& c : cases) {
        EnemyController& e = bot(0);
        e.KrakenData().Level = c.botLevel;
        e.ResizeBody();
        StepSeconds(1.3);
        player().transform().SetPosition(here);
        Park(e, here + c.offset);
        // It sees the bot at once and its hand follows a reaction time later.
        StepSeconds(pilot.reactionSeconds + pilot.lookInterval + 0.1f);
        const glm::vec2 along = glm::normalize(glm::vec2(c.offset.x, c.offset.z));
        // The stick projected on the flat direction to the bot: positive leans towards it,
        // negative away. For the offset (0, 0, 3.5) the direction is (0, 1), so t is just the
        // vertical axis.
        const float t = glm::dot(glm::vec2(joystick().Horizontal(), joystick().Vertical()), along);
        if (c.toward < 0) {
            EXPECT_LT(t, -0.3f) << c.name;
        } else if (c.toward > 0) {
            EXPECT_GT(t, 0.3f) << c.name;
        } else {
            // With the bot far off the kraken may wander any way it likes, so this rules out only
            // a stick pushed almost straight away from it.
            EXPECT_GT(t, -0.9f) << c.name;
        }
        // Out of the way again, so the next case's settling steps are not spent reacting to this
        // bot.
        Park(e, glm::vec3(50, 0, 50));
    }
}

TEST_F(PilotTest, ItsHandFollowsWhatItSeesAReactionTimeLate) {
    // Nothing to eat or take: the hand answers the bot alone.
    content.level.props.clear();
    content.boosters.BoostersCountInScene = 0;
    BuildLobby();
    Pilot& pilot = AddPilot(*world);
    // Long enough to sample on both sides of the delay: the first reading comes 0.3 s after the
    // bot appears, the second at 0.8 s.
    pilot.reactionSeconds = 0.5f;
    StartLevelWithBots();
    ParkOthers({});
    data().Level = 2;
    player().Rules().Resize();
    EnemyController& e = bot(0);
    e.KrakenData().Level = 4;
    e.ResizeBody();
    StepSeconds(1.3);
    // Reads the stick at the moment of the call, which is why the early value has to be stored
    // before stepping on.
    const auto along = [&](glm::vec3 offset) {
        const glm::vec2 d = glm::normalize(glm::vec2(offset.x, offset.z));
        return glm::dot(glm::vec2(joystick().Horizontal(), joystick().Vertical()), d);
    };

    const glm::vec3 here = player().transform().position();
    const glm::vec3 ahead(0, 0, 6.0f);
    player().transform().SetPosition(here);
    Park(e, here + ahead);
    StepSeconds(0.3);
    const float early = along(ahead);
    StepSeconds(0.5);
    EXPECT_LT(along(ahead), -0.3f) << "away, once the reaction time has passed";
    // Compared with the later reading rather than with zero, because before the reaction the hand
    // may point anywhere.
    EXPECT_GT(early, along(ahead) + 0.3f) << "not yet within the reaction time";
}

// A bigger bot within the reach the pilot flees from is fled from only where the screen shows
// it: beside the screen or below it, the hand does just what it did with the bot far away.
TEST_F(PilotTest, ABotWithinReachButOffTheScreenIsNotSeen) {
    // Nothing to eat or take: the hand answers the bot alone.
    content.level.props.clear();
    content.boosters.BoostersCountInScene = 0;
    BuildLobby();
    Pilot& pilot = AddPilot(*world);
    StartLevelWithBots();
    ParkOthers({});
    data().Level = 2;
    player().Rules().Resize();
    EnemyController& e = bot(0);
    e.KrakenData().Level = 4;
    e.ResizeBody();
    const glm::vec3 far(50, 0, 50);
    Park(e, far);
    // The kraken is held in place, so the camera stands still and the wander keeps its way.
    const glm::vec3 here = player().transform().position();
    // Puts the kraken back before every step, so its drift never adds up, and returns the stick
    // after the last one. It counts 60 steps to a second, so 1.3 is about 78 steps.
    const auto hold = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            player().transform().SetPosition(here);
            Step();
        }
        return glm::vec2(joystick().Horizontal(), joystick().Vertical());
    };
    // The longest wait for the next look, plus the reaction delay, plus a small margin.
    const double settle = pilot.reactionSeconds + pilot.lookInterval + 0.1;
    // The baseline for the off-screen cases, taken while the bot is far away. It has to be a clear
    // push, or matching it later would prove little.
    const glm::vec2 alone = hold(1.3);
    ASSERT_GT(glm::length(alone), 0.5f) << "it wanders on its own";

    const engine::Camera& camera = *world->ui.mainCamera;
    struct Case {
        const char* name;
        glm::vec3 offset;  // all within the reach it flees from
        bool onScreen;
    };
    const Case cases[] = {
        {"ahead", glm::vec3(0, 0, 5), true},
        {"beside, right", glm::vec3(7, 0, 0), false},
        {"beside, left", glm::vec3(-7, 0, 0), false},
        {"below the screen", glm::vec3(0, 0, -7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The premise, from the camera itself: inside or well outside the widened screen.
        const glm::vec3 p = camera.Projector().Project(here + c.offset);
        const glm::vec2 size(camera.pixelWidth, camera.pixelHeight);
        // The screen is widened on every side by a share of its own size: with a margin of 0.1 and
        // a width of 1000, x may run from -100 to 1100. A point behind the camera has no positive
        // z and counts as outside.
        const bool inside =
            p.z > 0 && glm::all(glm::greaterThanEqual(glm::vec2(p), -pilot.screenMargin * size)) &&
            glm::all(glm::lessThanEqual(glm::vec2(p), (1 + pilot.screenMargin) * size));
        // Stops the test when the camera disagrees with the table, since the case would then check
        // something else.
        ASSERT_EQ(inside, c.onScreen) << p.x << ", " << p.y << ", " << p.z;
        Park(e, here + c.offset);
        const glm::vec2 hand = hold(settle);
        if (c.onScreen) {
            const glm::vec2 along = glm::normalize(glm::vec2(c.offset.x, c.offset.z));
            EXPECT_LT(glm::dot(hand, along), -0.3f) << "away from it";
        } else {
            EXPECT_NEAR(hand.x, alone.x, 1e-5f) << "as if it were not there";
            EXPECT_NEAR(hand.y, alone.y, 1e-5f) << "as if it were not there";
        }
        Park(e, far);
        // The hand must be back at the baseline before the next case, or one bot's effect would
        // leak into the next.
        EXPECT_NEAR(glm::length(hold(settle) - alone), 0.0f, 1e-5f) << "back to its way";
    }
}

TEST(PilotRunTest, AnAutoplayRunStartsALevelAndGrowsOnItsOwn) {
    engine::testing::TempDir dir;
    const auto trace = dir.path() / "trace.ndjson";
    const auto r = game::testing::RunAbyss("--headless --autoplay --max-seconds 25 --data-dir '" +
                                           (dir.path() / "data").string() + "' --trace '" +
                                           trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(trace);
    std::string text;
    int starts = 0, levelUps = 0;
    while (std::getline(in, text)) {
        const nlohmann::json l = nlohmann::json::parse(text);
        // Other kinds of line are passed over before their name or arguments are looked at.
        if (l["kind"] != "event") continue;
        if (l["name"] == "GameManager.LevelStartAction") ++starts;
        // The first argument is the same flag Growth::Level receives, so falls in level are not
        // counted.
        if (l["name"] == "GamePanelController.LevelUpTextAction" && l["args"][0] == true)
            ++levelUps;
    }
    // One start, or a second one after an early death: either way it played on its own.
    EXPECT_GE(starts, 1);
    EXPECT_GE(levelUps, 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class PilotBossesTest : public LevelFixture {
protected:
    void Ready() {
        BuildLobby(1);
        StepSeconds(0.7);
        AddPilot(*world);
        StartLevel();
    }
    // The player at that level, as the HUD shows it.
    void ShowLevel(int level) {
        // Changing the data alone would not do for a pilot that reads its level off the HUD, so
        // the progress is refreshed and the change raised as well.
        data().Level = level;
        player().Rules().Resize();
        player().UpdatePlayerProgress();
        PlayerController::PlayerLevelChangedAction.Raise(level);
    }
    // Takes the first busy boss of the lower layer and relabels it. A second call finds the same
    // boss as long as it is still busy and below.
    EnemyBoss& DeepBoss(int level) {
        for (EnemyBoss* b : world->worldObjects.bossesController->bossesPool.Pool()) {
            if (b->IsBusy && b->LevelStage == LevelStage::Down) {
                b->Level = level;
                b->BossNameContainer->ChangeBossName(b->BossData->BossName, level);
                return *b;
            }
        }
        // This fails the test but does not stop it, and a reference must still be returned, so the
        // pool may not be empty.
        ADD_FAILURE() << "no deep boss placed";
        return *world->worldObjects.bossesController->bossesPool.Pool().front();
    }
    // Leaves height out: points apart by (3, 10, 4) are 5 from each other.
    float FlatDistance(const engine::Transform& a, const engine::Transform& b) {
        const glm::vec3 d = a.position() - b.position();
        return glm::length(glm::vec2(d.x, d.z));
    }
};

TEST_F(PilotBossesTest, ItKeepsOffABossThatWouldPushItAndEatsOneItCan) {
    Ready();
    ShowLevel(2);
    EnemyBoss& boss = DeepBoss(5);
    // Ahead of the kraken, where the camera looks: a person sees it coming.
    const glm::vec3 behind(0, 0, -7);
    player().transform().SetPosition(boss.transform().position() + behind);
    // Starts huge so that the first step's distance replaces it.
    float closest = 1e9f;
    for (int i = 0; i < 180; ++i) {
        Step();
        closest = std::min(closest, FlatDistance(player().transform(), boss.transform()));
    }
    EXPECT_GT(closest, 3.5f) << "never close enough to be knocked back";
    EXPECT_TRUE(boss.SleepParticle->isEmitting()) << "the boss slept on";

    // The result is dropped because this is meant to be the same boss, now at the kraken's own
    // level 2.
    DeepBoss(2);
    player().transform().SetPosition(boss.transform().position() + behind);
    const int coins = world->dependencyContainer.RewardedCoins;
    // Ends as soon as the coins have risen by 250, or after 300 steps without it.
    for (int i = 0; i < 300 && world->dependencyContainer.RewardedCoins < coins + 250; ++i)
        Step();
    EXPECT_GE(world->dependencyContainer.RewardedCoins, coins + 250) << "it went for the boss";
}

TEST_F(PilotBossesTest, ItTakesABoosterInView) {
    Ready();
    ShowLevel(2);
    StepSeconds(0.3);
    Booster* near = nullptr;
    for (Booster* b : world->worldObjects.boostersController->boostesPool.Pool()) {
        // No break, so the last matching booster in the pool is the one used.
        if (b->IsBusy && b->LevelStage == LevelStage::Down) near = b;
    }
    ASSERT_NE(near, nullptr);
    player().transform().SetPosition(near->transform().position() + glm::vec3(5, -1, 0));
    // A disabled collider is the sign that the booster was taken.
    for (int i = 0; i < 300 && near->BoosterCollider()->enabled(); ++i)
        Step();
    EXPECT_FALSE(near->BoosterCollider()->enabled()) << "taken";
}

}  // namespace
}  // namespace game
