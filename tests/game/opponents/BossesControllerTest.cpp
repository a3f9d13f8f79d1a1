/*
 * Runs the real scene and checks how bosses are placed, labelled, scaled, woken, eaten and put
 * back. Bosses live in one pool, so IsBusy is what tells a placed boss from a spare one. Contacts
 * are staged by moving the player's transform beside a boss and stepping the scene; the outcome is
 * then read from the player's progress and position, the coins, and the boss's collider and sleep
 * particle. A touch counts only once a level has been started, so the contact tests prepare the
 * lobby first and start the level second.
 */
#include "game/opponents/BossesController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/camera/CineCameraController.h"
#include "game/opponents/BossName.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/EnemyStorage.h"
#include "game/opponents/Indicator.h"
#include "game/ui/GamePanelController.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class BossesControllerTest : public LevelFixture {
protected:
    BossesController& controller() { return *world->worldObjects.bossesController; }
    // Bosses are read only after 0.7 s of stepping, the same wait the last test gives after
    // raising PrepareLevelAction. The level is not started here, so contacts have no effect yet.
    void Prepared(uint64_t seed = 1) {
        BuildLobby(seed);
        StepSeconds(0.7);
    }
    // The result is a snapshot of the pool. Call it again after anything that places or reserves
    // bosses.
    std::vector<EnemyBoss*> Placed() {
        std::vector<EnemyBoss*> out;
        for (EnemyBoss* b : controller().bossesPool.Pool()) {
            if (b->IsBusy) out.push_back(b);
        }
        return out;
    }
    // A placed deep boss, brought to the level asked for (the scale is not touched).
    EnemyBoss& DeepBoss(int level) {
        // Takes the first match in pool order. Only the Level field is written, so the label and
        // the scale still show the level the boss was configured with.
        for (EnemyBoss* b : Placed()) {
            if (b->LevelStage == LevelStage::Down) {
                b->Level = level;
                return *b;
            }
        }
        // The fatal gtest macros return without a value, which a function returning a reference
        // cannot do, so the failure is recorded without leaving.
        ADD_FAILURE() << "no deep boss placed";
        return *Placed().front();
    }
    // Puts the player's body against the boss, the boss at `side` from it.
    void Touch(EnemyBoss& boss, glm::vec3 side = glm::vec3(1.5f, 0, 0)) {
        // With the default side the player stands 1.5 units towards lower x, so a push away from
        // the boss lowers the player's x.
        player().transform().SetPosition(boss.transform().position() - side);
    }
    int count() const { return world->enemyStorage.BossesCountInScene; }
};

TEST_F(BossesControllerTest, APreparedLevelHoldsItsBossesLabelledAndAsleepOnTheirLayersPoints) {
    Prepared();
    std::map<BossType, int> perType;
    // Counts the whole pool, spares included, so five of each type must exist however many are
    // placed.
    for (EnemyBoss* b : controller().bossesPool.Pool())
        ++perType[b->LocalBossType];
    EXPECT_EQ(perType[BossType::JellyFish], 5);
    EXPECT_EQ(perType[BossType::ZombieKiller], 5);
    const auto placed = Placed();
    ASSERT_EQ(static_cast<int>(placed.size()), count());
    std::set<const engine::Transform*> used;
    for (EnemyBoss* b : placed) {
        ASSERT_NE(b->BossData, nullptr);
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_EQ(b->LevelStage, b->BossData->LevelStage);
        EXPECT_GE(b->Level, b->BossData->MinBossLevel);
        // The upper bound is excluded: a range of 3 to 6 gives levels 3, 4 and 5.
        EXPECT_LT(b->Level, b->BossData->MaxBossLevel);
        EXPECT_EQ(b->BossNameContainer->nameText->text, b->BossData->BossName);
        EXPECT_TRUE(b->SleepParticle->isPlaying()) << "bosses sleep until something wakes them";
        const SpawnPointSet* at = nullptr;
        // The point a boss stands on is recovered by comparing positions, and its layer is then
        // checked against the boss's own.
        for (const SpawnPointSet& s : controller().spawnPoint) {
            if (glm::distance(s.point->position(), b->transform().position()) < 1e-4f) at = &s;
        }
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->LevelStage, b->LevelStage);
        // insert reports false for a transform already in the set, so two bosses sharing a point
        // fail here.
        EXPECT_TRUE(used.insert(at->point).second) << "one boss per point";
    }
}

// A player compares these numbers to tell prey from danger: one level, one number.
TEST_F(BossesControllerTest, ABossLabelNamesItsLevelAsTheHudAndTheArrowsDo) {
    Prepared();
    const auto placed = Placed();
    ASSERT_FALSE(placed.empty());
    for (EnemyBoss* b : placed) {
        // Raising the action with the boss's level makes the panel write the text a player of that
        // level would see, which is then read back as the reference.
        GamePanelController::UpdateProgressContainerAction.Raise(b->Level, 0.0f, nullptr);
        const std::string hud = world->ui.gamePanel->progressText->text;
        std::string arrow;
        // The arrow's text is rich text. Joining the parsed runs drops the markup and leaves the
        // plain characters to compare.
        for (const engine::TextRun& run :
             engine::ParseRichText(Indicator::FormatLevelText(b->Level, Threat::Equal)))
            arrow += run.text;
        EXPECT_EQ(b->BossNameContainer->levelText->text, hud) << b->BossData->BossName;
        EXPECT_EQ(arrow, std::string(ThreatMark(Threat::Equal)) + " " + hud);
        EXPECT_EQ(b->BossNameContainer->nameText->text, b->BossData->BossName);
    }
}

TEST_F(BossesControllerTest, LevelsThreeToFiveGiveScalesFromPointEightFiveToOnePointOneFive) {
    BuildLobby();
    EnemyStorage& storage = world->enemyStorage;
    // GetBossData returns a const reference, so the cast edits the storage's own entry and Config
    // then draws from the range set here.
    Boss& jelly = const_cast<Boss&>(storage.GetBossData(BossType::JellyFish));
    jelly.MinBossLevel = 3;
    jelly.MaxBossLevel = 6;
    EnemyBoss& boss = *controller().bossesPool.GetFreeBoss(BossType::JellyFish);
    std::map<int, float> scales;
    // Config draws a new level on each call. With three possible levels, 200 draws leave
    // practically no chance of missing one.
    for (int i = 0; i < 200; ++i) {
        boss.Config();
        scales[boss.Level] = boss.transform().localScale().x;
    }
    // Exactly the keys 3, 4 and 5 may appear. The scale is 0.4 + 0.15 per level, so level 3 gives
    // 0.85, level 4 gives 1.0 and level 5 gives 1.15.
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_NEAR(scales[3], 0.85f, 1e-5f);
    EXPECT_NEAR(scales[4], 1.0f, 1e-5f);
    EXPECT_NEAR(scales[5], 1.15f, 1e-5f);
    // Going back to the pool restores unit scale and switches the object off, so the next use does
    // not start from the old size.
    boss.Reserve();
    EXPECT_EQ(boss.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(boss.gameObject().activeSelf());
}

TEST_F(BossesControllerTest, ALevelFiveBossPushesALevelThreePlayerButNotALevelFourOne) {
    struct Case {
        int playerLevel;
        bool shielded;
        bool pushed;
    };
    // Against a level 5 boss a player two levels below is pushed and one a single level below is
    // left alone. A shield stops the push that level 3 would otherwise get, and level 0 is pushed
    // as well.
    const Case cases[] = {{3, false, true}, {4, false, false}, {3, true, false}, {0, false, true}};
    // No prop to land on: the progress moves by the push alone.
    content.level.props.clear();
    for (const Case& c : cases) {
        Prepared();
        StartLevel();
        EnemyBoss& boss = DeepBoss(5);
        data().Level = c.playerLevel;
        data().Shilded = c.shielded;
        // Half way leaves room for a loss to show without running into zero.
        player().Rules().levelProgress = 0.5f;
        const glm::vec3 side(1.5f, 0, 0);
        Touch(boss, side);
        const glm::vec3 from = player().transform().position();
        // Two steps let the contact register, then 0.45 s lets the knock play out before the
        // distance is measured.
        Step(2);
        StepSeconds(0.45);
        const float moved = glm::distance(player().transform().position(), from);
        SCOPED_TRACE(::testing::Message()
                     << "player level " << c.playerLevel << (c.shielded ? " shielded" : ""));
        if (c.pushed) {
            const float force = boss.BossData->PushForce;
            // Four fifths of the push force is enough, so the test does not depend on the exact
            // distance covered.
            EXPECT_GT(moved, force * 0.8f) << "knocked back by the push force";
            EXPECT_LT(player().transform().position().x, from.x) << "away from the boss";
            EXPECT_FALSE(boss.SleepParticle->isEmitting()) << "the push wakes it";
            const float damage = boss.BossData->Damage;
            // At level 0 only the movement, its direction and the waking are checked, not the
            // progress.
            if (c.playerLevel > 0) {
                EXPECT_NEAR(player().Rules().levelProgress, 0.5f - damage, 1e-5f);
            }
        } else {
            EXPECT_LT(moved, 1.0f);
            EXPECT_FLOAT_EQ(player().Rules().levelProgress, 0.5f);
            EXPECT_TRUE(boss.SleepParticle->isEmitting()) << "it sleeps on";
            EXPECT_TRUE(boss.IsBusy) << "a boss one level above is not eaten either";
        }
        // The actions are static and outlive a world, so each case drops its world and resets the
        // statics before the next one builds its own.
        world.reset();
        ResetGameStatics();
    }
}

TEST_F(BossesControllerTest, ABossWokenByAPushDozesOffAgain) {
    Prepared();
    StartLevel();
    EnemyBoss& boss = DeepBoss(5);
    data().Level = 1;
    player().Rules().levelProgress = 0.9f;
    Touch(boss);
    Step(2);
    EXPECT_FALSE(boss.SleepParticle->isEmitting());
    // The tenth of a second is a margin past the boss's waking time, so the check does not fall on
    // the very frame it dozes off.
    StepSeconds(boss.awakeSeconds + 0.1);
    EXPECT_TRUE(boss.SleepParticle->isEmitting());
}

TEST_F(BossesControllerTest, APlayerOfTheBossesLevelEatsItForTwoHundredFiftyCoinsOnce) {
    Prepared();
    StartLevel();
    EnemyBoss& boss = DeepBoss(5);
    // Equal levels are enough to eat a boss; the player need not be above it.
    data().Level = 5;
    const int coins = world->dependencyContainer.RewardedCoins;
    Touch(boss, glm::vec3(2, 0, 0));
    Step(2);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, coins + 250);
    // The collider goes off at once but IsBusy stays set, so the boss can no longer be touched
    // while the pool still counts it as in use.
    EXPECT_FALSE(boss.BossCollider()->enabled()) << "no second bite while it flies";
    EXPECT_TRUE(boss.IsBusy) << "busy until its shrink ends";
    // Re-arming the mouth reports every overlap afresh; the boss is not eaten twice.
    Step(30);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, coins + 250);
    StepSeconds(0.6);
    // Once the shrink is over the boss is free, inactive and back at unit scale.
    EXPECT_FALSE(boss.IsBusy);
    EXPECT_FALSE(boss.gameObject().activeSelf());
    EXPECT_EQ(boss.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(BossesControllerTest, ABossPlacedAgainWhileItsDeathFlightRunsStaysPlaced) {
    Prepared();
    // Every boss of the pool in the middle of being eaten, then a new level is prepared.
    for (EnemyBoss* b : controller().bossesPool.Pool()) {
        if (b->IsBusy) b->Destruct(b->transform().position() + glm::vec3(0, 2, 0));
    }
    Step(3);
    // Raised only three steps into the flight, so bosses are placed again while their shrink is
    // still running.
    GameManager::PrepareLevelAction.Raise();
    // Long enough for the old flight to have ended, so a late switch-off or shrink from it would
    // show in the checks below.
    StepSeconds(1.5);
    const auto placed = Placed();
    ASSERT_EQ(static_cast<int>(placed.size()), count());
    for (EnemyBoss* b : placed) {
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_TRUE(b->BossCollider()->enabled());
        // A level 5 boss must stand at 1.15. A leftover shrink would leave a smaller value.
        EXPECT_NEAR(b->transform().localScale().x, 0.4f + 0.15f * static_cast<float>(b->Level),
                    1e-5f);
    }
}

TEST_F(BossesControllerTest, NothingHappensOutsideALevel) {
    Prepared();
    EnemyBoss& boss = DeepBoss(5);
    // A level 0 player is pushed by this boss in a running level, so the missing start is the only
    // thing that holds the push back.
    data().Level = 0;
    player().Rules().levelProgress = 0.5f;
    const glm::vec3 from = player().transform().position();
    Touch(boss);
    const glm::vec3 placed = player().transform().position();
    Step(2);
    EXPECT_FLOAT_EQ(player().Rules().levelProgress, 0.5f);
    // Measured from where Touch put the player, since the move to the boss is itself no push.
    EXPECT_LT(glm::distance(player().transform().position(), placed), 1.0f);
    (void)from;
}

TEST_F(BossesControllerTest, AfterSurfacingNoDeepBossRemains) {
    Prepared();
    int surface = 0;
    for (EnemyBoss* b : Placed())
        surface += b->LevelStage == LevelStage::Up;
    // Surfacing must free the deep bosses and leave the surface ones as they were counted above.
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Up, nullptr);
    for (EnemyBoss* b : controller().bossesPool.Pool()) {
        if (b->LevelStage == LevelStage::Down) {
            EXPECT_FALSE(b->IsBusy);
            EXPECT_FALSE(b->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(static_cast<int>(Placed().size()), surface);
}

// Where pictures are made the label turns to the camera each frame; headless it is left as it
// is, and the first frame drawn turns it.
TEST_F(BossesControllerTest, TheLabelTurnsToTheCameraWherePicturesAreMade) {
    Prepared();
    EnemyBoss& boss = *Placed().front();
    engine::Transform& label = *boss.BossNameContainer->GetTransform();
    const glm::quat before = label.rotation();
    const struct {
        bool drawn;
        bool turned;
    } steps[] = {{false, false}, {true, true}, {true, true}};
    // The undrawn step comes first, because the label can only be compared with its initial
    // rotation before a drawn frame has turned it.
    for (const auto& s : steps) {
        world->scene.renderSettings.drawn = s.drawn;
        Step();
        const glm::vec3 camera =
            world->dependencyContainer.CameraController->CurrencyCamera->transform().position();
        const glm::vec3 towards = glm::normalize(camera - label.position());
        if (s.turned) {
            // For unit vectors a dot product above 0.999 means the label faces the camera to
            // within about 2.6 degrees.
            EXPECT_GT(glm::dot(label.forward(), towards), 0.999f) << "drawn " << s.drawn;
        } else {
            EXPECT_EQ(label.rotation(), before) << "headless";
        }
    }
}

TEST_F(BossesControllerTest, WithTooFewPointsTheUnplacedBossIsPutBackAndOneLineSaysSo) {
    BuildLobby();
    StepSeconds(0.7);
    BossesController& c = controller();
    // One point per layer: the second boss of any layer finds none.
    std::vector<SpawnPointSet> one;
    // Keeps the first point of each layer, so at most two bosses can stand at once.
    for (LevelStage stage : {LevelStage::Down, LevelStage::Up}) {
        for (const SpawnPointSet& s : c.spawnPoint) {
            if (s.LevelStage == stage) {
                one.push_back(s);
                break;
            }
        }
    }
    c.spawnPoint = one;
    // Several rounds run out of points again, which is what lets the check below show that the
    // warning is not repeated.
    for (int round = 0; round < 3; ++round) {
        GameManager::PrepareLevelAction.Raise();
        StepSeconds(0.7);
        const auto placed = Placed();
        EXPECT_GE(placed.size(), 1u);
        EXPECT_LE(placed.size(), 2u);
        for (EnemyBoss* b : c.bossesPool.Pool()) {
            if (!b->IsBusy) {
                EXPECT_FALSE(b->gameObject().activeSelf()) << "no boss left where it stood";
            }
        }
    }
    const std::string said = warnings.str();
    const std::string line = "Free point not finded.\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    // The first and the last occurrence are at the same index only if the line appears once.
    EXPECT_EQ(said.find(line), said.rfind(line)) << "written once";
}

}  // namespace
}  // namespace game
