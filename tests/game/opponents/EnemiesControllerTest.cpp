/*
 * Checks how the roster fills a level with bots and takes them back. SpawnEnemiesAction starts a
 * paced fill that gives each bot a spawn point, a name, a colour and a record, and registers it;
 * the instances return to the pool for the next level. The tests drive this through the static
 * actions and read IsAlive to see which bots are in play. The rest covers the start level draw,
 * the fallbacks when names, colours or points run out, and the lookup of boss data.
 */
#include "game/opponents/EnemiesController.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "game/core/KrakenData.h"
#include "game/leaderboard/KrakensController.h"
#include "game/opponents/EnemyStorage.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/game/support/Recorder.h"

namespace game {
namespace {

using testing::BotFixture;
using testing::Recorder;

class EnemiesControllerTest : public BotFixture {
protected:
    // A bot counts as placed while its record is alive, so pooled and eaten bots are both left
    // out. The order is that of the roster.
    std::vector<EnemyController*> Placed() {
        std::vector<EnemyController*> out;
        for (int i = 0; i < BotCount(); ++i) {
            if (bot(static_cast<size_t>(i)).Data().IsAlive)
                out.push_back(&bot(static_cast<size_t>(i)));
        }
        return out;
    }
    // The result panel's way back: the next level prepared, the bots home.
    void BackToLobby() {
        // The order matters: the level is finished and the next one prepared before the bots are
        // called home, and one step lets it take effect.
        GameManager::LevelFinishAction.Raise(LevelResult::Lose);
        GameManager::PrepareLevelAction.Raise();
        EnemiesController::ReservedAllEnemiesAction.Raise();
        Step();
    }
    void KeepSpawnPoints(size_t count) {
        // The free points are reset after the cut, so that they match the shortened list.
        level().enemiesSpawnPoints.resize(count);
        level().ResetSpawnPoints();
    }
};

TEST_F(EnemiesControllerTest, TenBotsEnterOneEvery50msWithTheirOwnNameAndColourAndAreRegistered) {
    BuildLobby();
    EXPECT_EQ(BotCount(), 10) << "made with the roster";
    EXPECT_TRUE(Placed().empty()) << "all in the pool until a level starts";
    // Attached before the spawn so that no registration is missed. It hears every kraken, which is
    // why the bots are picked out by UnitType below.
    Recorder<IKraken*, KrakenData*> added(KrakensController::AddKrakenAction);
    StartLevel();
    EnemiesController::SpawnEnemiesAction.Raise();
    EXPECT_EQ(Placed().size(), 1u) << "the first at once";
    StepSeconds(0.2);
    // At one bot every 50 ms, 0.2 s should give about five. Asking for four leaves a frame or so
    // of slack, and fewer than ten shows that the fill is still going.
    EXPECT_GE(Placed().size(), 4u);
    EXPECT_LT(Placed().size(), 10u) << "the roster fills at its pace";
    StepSeconds(0.5);
    const std::vector<EnemyController*> bots = Placed();
    ASSERT_EQ(bots.size(), 10u);
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> colours;
    const EnemyStorage& storage = world->enemyStorage;
    for (size_t i = 0; i < bots.size(); ++i) {
        const EnemyController& e = *bots[i];
        // Works by index because bots are placed in roster order and names are handed out in list
        // order.
        EXPECT_EQ(e.Data().Nickname, storage.enemyNames[i]) << "handed out in list order";
        EXPECT_EQ(e.EnemyColor(), storage.enemyColors[i]);
        names.insert(e.Data().Nickname);
        colours.emplace(e.EnemyColor().x, e.EnemyColor().y, e.EnemyColor().z);
        EXPECT_EQ(e.Data().UnitType, UnitType::Enemy);
        EXPECT_NEAR(e.transform().position().y, 0.0f, 1e-4f) << "every bot starts in the deep";
        // The lookup goes by the body's transform, the one a contact would meet.
        EXPECT_EQ(roster().GetEnemyController(bots[i]->GetEnemyBodyTransform()), bots[i]);
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(colours.size(), 10u);
    int registered = 0;
    for (const auto& [kraken, data] : added.calls) {
        if (data->UnitType == UnitType::Enemy) ++registered;
    }
    EXPECT_EQ(registered, 10);

    PropsObject& prop = IsolatedProp(1);
    // A prop, the player and a bot's own root must each give null, not a wrong bot.
    EXPECT_EQ(roster().GetEnemyController(prop.PropColllider->transform()), nullptr);
    EXPECT_EQ(roster().GetEnemyController(player().transform()), nullptr);
    EXPECT_EQ(roster().GetEnemyController(bots[0]->transform()), nullptr)
        << "the body, not the root";
}

TEST_F(EnemiesControllerTest, ThePoolGrowsToTheCountAskedForAndTheNextLevelReusesIt) {
    BuildLobby();
    // More than the ten bots made with the roster, so the pool has to grow by five.
    world->enemyStorage.EnemyBalance.StartEnemyCount = 15;
    ASSERT_GE(level().enemiesSpawnPoints.size(), 20u);
    StartLevelWithBots();
    EXPECT_EQ(BotCount(), 15);
    EXPECT_EQ(Placed().size(), 15u);
    // One dies in this level; the next level takes it back with a new life.
    EnemyController& dead = bot(3);
    // The address is kept to show later that the reused bot still has the same record, not a new
    // one.
    KrakenData* record = &dead.KrakenData();
    // Placed goes by this flag, so the test clears it itself before starting the death flight.
    dead.KrakenData().IsAlive = false;
    dead.Destruct(dead.transform().position());
    StepSeconds(0.4);
    EXPECT_FALSE(dead.gameObject().activeSelf());
    EXPECT_EQ(Placed().size(), 14u) << "nothing refills a running level";

    BackToLobby();
    EXPECT_TRUE(Placed().empty());
    Recorder<IKraken*, KrakenData*> added(KrakensController::AddKrakenAction);
    StartLevelWithBots();
    EXPECT_EQ(BotCount(), 15) << "no new bot for the next level";
    EXPECT_EQ(Placed().size(), 15u);
    EXPECT_TRUE(dead.Data().IsAlive);
    EXPECT_EQ(&dead.KrakenData(), record) << "one record for the instance's life";
    // The dead bot is fourth in the roster and gets the fourth name again, so the names of the
    // last level were given back.
    EXPECT_EQ(dead.Data().Nickname, world->enemyStorage.enemyNames[3]) << "names are free again";
    bool again = false;
    for (const auto& [kraken, data] : added.calls)
        again = again || data == record;
    EXPECT_TRUE(again) << "registered again under the same record";
}

TEST_F(EnemiesControllerTest, FewerSpawnPointsThanBotsPlaceOnlyAsManyAndTheFillStillRunsItsPasses) {
    BuildLobby();
    // Ten bots are asked for and only six can stand, so four passes of the fill find no point.
    KeepSpawnPoints(6);
    StartLevelWithBots();
    EXPECT_EQ(Placed().size(), 6u);
    EXPECT_EQ(BotCount(), 10) << "the unplaced instance is offered again, not a new one";
    int registered = 0;
    for (int i = 0; i < BotCount(); ++i)
        registered +=
            roster().GetEnemyController(bot(static_cast<size_t>(i)).GetEnemyBodyTransform()) ? 1
                                                                                             : 0;
    EXPECT_EQ(registered, 6);
}

TEST_F(EnemiesControllerTest, NoBotAtAllWhenTheLevelAsksForNone) {
    BuildLobby();
    world->enemyStorage.EnemyBalance.StartEnemyCount = 0;
    StartLevelWithBots();
    EXPECT_TRUE(Placed().empty());
    // With no bots to place, a free point must still be available after the start.
    EXPECT_NE(level().GetFreeSpawnPoint(), nullptr) << "the spawn points were freed";
}

TEST_F(EnemiesControllerTest, NamesAndColoursRunOutIntoTheFallbacks) {
    BuildLobby();
    EnemyStorage& storage = world->enemyStorage;
    storage.enemyNames = {"a", "b", "c", "d"};
    storage.enemyColors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
    // The status lists are emptied before Init so that they are built from the short name and
    // colour lists, not the old ones.
    storage.nicknamesStatus.clear();
    storage.colorsStatus.clear();
    storage.Init();
    storage.EnemyBalance.StartEnemyCount = 6;
    StartLevelWithBots();
    const std::vector<EnemyController*> bots = Placed();
    ASSERT_EQ(bots.size(), 6u);
    // Four names for six bots leave the last two with the fallback text. Two colours run out
    // earlier, at the third bot.
    const char* expected[] = {"a", "b", "c", "d", "<null>", "<null>"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bots[i]->Data().Nickname, expected[i]);
    EXPECT_EQ(bots[1]->EnemyColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(bots[2]->EnemyColor(), glm::vec4(0.0f)) << "transparent black";

    BackToLobby();
    StartLevelWithBots();
    EXPECT_EQ(Placed().front()->Data().Nickname, "a") << "every level hands the list out afresh";
}

TEST_F(EnemiesControllerTest, StartLevelsComeFromTheBalance) {
    BuildLobby();
    EnemyBalance& balance = world->enemyStorage.EnemyBalance;
    struct Case {
        const char* name;
        float largeProbability;
        int min, max;
        std::set<int> allowed;
    };
    // The upper bound is excluded, so 1 to 3 gives 1 or 2. Equal bounds give that one value, here
    // 3, and a probability of 0 gives level 0.
    const Case cases[] = {
        {"never large", 0, 0, 2, {0}},
        {"always large, one value", 1, 3, 3, {3}},
        {"always large, a range", 1, 1, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        balance.LargeProbability = c.largeProbability;
        balance.MinStartLevel = c.min;
        balance.MaxStartLevel = c.max;
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(c.allowed.count(roster().GetEnemyStartLevel())) << c.name;
    }
    // Back to the default balance. Each large start adds 1 to the sum, so a quarter of 400 draws
    // gives about 100, and the bounds of 50 and 150 are far enough off that chance will not break
    // them.
    balance = EnemyBalance();
    int large = 0;
    for (int i = 0; i < 400; ++i)
        large += roster().GetEnemyStartLevel();
    EXPECT_GT(large, 50) << "by default one bot in four starts at level 1";
    EXPECT_LT(large, 150);
}

TEST_F(EnemiesControllerTest, ABotEatenWhileTheFillRunsStaysOutOfThisLevel) {
    BuildLobby();
    StartLevel();
    EnemiesController::SpawnEnemiesAction.Raise();
    // The first bot is placed as soon as the action is raised, so it can be eaten while nine are
    // still to come.
    EnemyController& first = bot(0);
    ASSERT_TRUE(first.Data().IsAlive);
    first.KrakenData().IsAlive = false;
    first.Destruct(first.transform().position());
    StepSeconds(0.35);
    EXPECT_FALSE(first.gameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(first.Data().IsAlive) << "the fill took the next free instance instead";
    // The ten passes are not extended: one was spent on the eaten bot, and the other nine bots are
    // alive.
    EXPECT_EQ(Placed().size(), 9u);
    EXPECT_EQ(BotCount(), 10);
    // An eaten bot is also dropped from the lookup, though its instance stays in the roster.
    EXPECT_EQ(roster().GetEnemyController(first.GetEnemyBodyTransform()), nullptr);
}

TEST_F(EnemiesControllerTest, GoingBackToTheLobbyReturnsEveryBotAndStopsAFillHalfWay) {
    BuildLobby();
    StartLevel();
    EnemiesController::SpawnEnemiesAction.Raise();
    // A tenth of a second is well short of the half second ten bots take, so the fill is caught
    // half way.
    StepSeconds(0.1);
    ASSERT_FALSE(Placed().empty());
    BackToLobby();
    // Long enough for the rest of the fill to have run, had it not been stopped.
    StepSeconds(1.0);
    EXPECT_TRUE(Placed().empty());
    for (int i = 0; i < BotCount(); ++i)
        EXPECT_FALSE(bot(static_cast<size_t>(i)).gameObject().activeSelf());
}

TEST_F(EnemiesControllerTest, ABossTypeMissingFromTheTableIsAnErrorNamingIt) {
    Build();
    // A storage of its own with a single boss, so that the other type is certain to be absent.
    EnemyStorage storage;
    Boss jelly;
    jelly.BossType = BossType::JellyFish;
    jelly.BossName = "Jelly";
    storage.bosses = {jelly};
    EXPECT_EQ(storage.GetBossData(BossType::JellyFish).BossName, "Jelly");
    try {
        storage.GetBossData(BossType::ZombieKiller);
        // Reached only if the lookup returns instead of throwing.
        ADD_FAILURE() << "found a boss that is not there";
    } catch (const std::runtime_error& e) {
        // The message carries the type's name, so the missing entry can be told from the error
        // alone.
        EXPECT_STREQ(e.what(), "Not finded boss [ZombieKiller] data");
    }
}

}  // namespace
}  // namespace game
