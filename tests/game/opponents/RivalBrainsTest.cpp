/*
 * Checks how the bots of the harder difficulties see, choose prey, flee and keep inside the arena,
 * and how their numbers grow with the missions. The brain tests hold one bot alone, place the
 * player at an offset from it and call a fresh brain's methods directly. A choice needs two calls
 * with the reaction time between them, since the first one only notices the prey. The last tests
 * need no world and compare what DifficultyBalance::AtMission returns for different missions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemyStorage.h"
#include "game/opponents/HunterBrain.h"
#include "game/opponents/NearPropBrain.h"
#include "game/opponents/WaryBrain.h"
#include "game/profile/PlayerStorage.h"
#include "tests/game/opponents/BotFixture.h"

namespace game {
namespace {

using testing::BotFixture;

// Drops the height, so that lengths and angles are measured on the floor, as the bots' sight does.
glm::vec3 Flat(glm::vec3 v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

// A Normal level with one bot held still in the deep layer, the player beside it.
class RivalBrainsTest : public BotFixture {
protected:
    // The difficulty goes in after the lobby is built and before the level starts, so that the
    // bots are set up under it.
    void StartNormal(uint64_t seed = 1) {
        BuildLobby(seed);
        world->dependencyContainer.difficulty = Difficulty::Normal;
        StartLevelWithBots();
    }

    // Spares bot 0, sends the others away and puts it at a known place, so that the player is the
    // only kraken near it. Call this before reading a sight radius, which depends on the level
    // given here.
    EnemyController& Alone(int level) {
        EnemyController& e = bot(0);
        ParkOthers({&e});
        Park(e, glm::vec3(0, 0, 10));
        e.KrakenData().Level = level;
        // Its size at once: its sight grows with it.
        e.Rules().SetSizeAtOnce();
        return e;
    }

    // Flattened first and normalised after, so a tilted body still gives a length of 1 and the
    // offsets built on it are true distances.
    glm::vec3 Ahead(const EnemyController& e) {
        return glm::normalize(Flat(e.enemyBodyTransform->forward()));
    }

    // The player at that offset from the bot, in the bot's layer, at that level: the bot is
    // moved (the player's mover would push it out of the bot's body).
    void PlacePlayer(EnemyController& e, glm::vec3 offset, int level) {
        const glm::vec3 there = player().transform().position();
        // The offset is subtracted because the bot moves and not the player: with the player at x
        // 3 and an offset of 5 the bot goes to x -2. Its own height is kept.
        e.enemyTransform->SetPosition(
            glm::vec3(there.x - offset.x, e.enemyTransform->position().y, there.z - offset.z));
        data().Level = level;
        // Both must be in one layer, and the shield is cleared, so that a test which wants a
        // shield has to set it after this call.
        data().LevelStage = e.Data().LevelStage;
        data().Shilded = false;
        // Runs a frame so that the checks that follow work with the new places and levels.
        Step();
    }

    // The brains and the expected distances both use these same numbers, so the cases hold if the
    // defaults change.
    DifficultyBalance eyes;
};

// A choice is acted on once the same prey has been in sight a reaction time.
engine::Transform* ChooseAfterReaction(BotBrain& brain, EnemyController& e,
                                       const std::function<void(double)>& wait, float reaction) {
    // The first call notices the prey and starts its reaction time; the 0.02 seconds on top keep
    // rounding from ending the wait just short of it. A null from the second call means that
    // nothing was chosen.
    if (engine::Transform* t = brain.ChooseTarget(e)) return t;
    wait(reaction + 0.02);
    return brain.ChooseTarget(e);
}

TEST_F(RivalBrainsTest, AHunterGoesForASmallerKrakenItSeesAndNeverThroughAShield) {
    StartNormal();
    EnemyController& e = Alone(4);
    const auto wait = [this](double s) { StepSeconds(s); };
    struct Case {
        const char* what;
        float ahead;  // along the bot's heading
        float side;
        int level;
        bool shielded;
        bool hunted;
    };
    // Two units past the sight radius the bot has at level 4.
    const float far = BotSight::Radius(e, eyes) + 2;
    for (const Case& c :
         {Case{"smaller, ahead", 5, 0, 1, false, true},
          Case{"smaller, shielded", 5, 0, 1, true, false}, Case{"as big", 5, 0, 4, false, false},
          Case{"bigger", 5, 0, 6, false, false},
          Case{"smaller, beyond sight", far, 0, 1, false, false},
          Case{"smaller, behind", -8, 0, 1, false, false},
          Case{"smaller, close behind", -2.5f, 0, 1, false, true}}) {
        // A new hunter for each case, so that neither a prey already noticed nor one it has given
        // up on is carried over.
        HunterBrain hunter(eyes, nullptr);
        // The second vector is the heading turned a quarter circle on the floor: (0, 0, 1) becomes
        // (-1, 0, 0).
        PlacePlayer(e, Ahead(e) * c.ahead + glm::vec3(-Ahead(e).z, 0, Ahead(e).x) * c.side,
                    c.level);
        // Has to come after PlacePlayer, which takes the shield away.
        data().Shilded = c.shielded;
        engine::Transform* t = ChooseAfterReaction(hunter, e, wait, eyes.ReactionSeconds);
        EXPECT_EQ(t == &player().transform(), c.hunted) << c.what;
        // Prey and the chosen target must agree: a hunter that chose nothing may not keep the
        // player as its prey.
        EXPECT_EQ(hunter.Prey() == &data(), c.hunted) << c.what;
        data().Shilded = false;
    }
}

TEST_F(RivalBrainsTest, AHunterActsOnlyAReactionTimeAfterSeeing) {
    StartNormal();
    EnemyController& e = Alone(4);
    HunterBrain hunter(eyes, nullptr);
    PlacePlayer(e, Ahead(e) * 5.0f, 1);
    EXPECT_EQ(hunter.ChooseTarget(e), nullptr) << "just seen";
    // With a prey noticed but not yet chosen, the bot asks to think again after just the reaction
    // time, so that it does not miss the moment.
    EXPECT_FLOAT_EQ(hunter.ThinkSeconds(e, nullptr), eyes.ReactionSeconds);
    StepSeconds(eyes.ReactionSeconds * 0.5);
    EXPECT_EQ(hunter.ChooseTarget(e), nullptr) << "half the reaction time later";
    // The two waits add up to the full reaction time and 0.02 seconds more.
    StepSeconds(eyes.ReactionSeconds * 0.5 + 0.02);
    EXPECT_EQ(hunter.ChooseTarget(e), &player().transform());
}

TEST_F(RivalBrainsTest, AHunterGivesUpOnAShieldedPreyOneOutOfSightAndAfterItsTime) {
    StartNormal();
    EnemyController& e = Alone(4);
    const auto wait = [this](double s) { StepSeconds(s); };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const float far = BotSight::Radius(e, eyes) + 2;
    // Each change breaks one condition of a hunt that has already started: shield, sight, time or
    // size. It is applied only after the hunter has been seen to stay on its prey.
    for (const Case& c : {
             Case{"the prey takes a shield", [this] { data().Shilded = true; }},
             Case{"the prey leaves its sight", [&] { PlacePlayer(e, Ahead(e) * far, 1); }},
             Case{"the chase lasts too long", [&] { StepSeconds(eyes.HuntSeconds + 0.1); }},
             Case{"the prey grows as big", [this] { data().Level = 4; }},
         }) {
        HunterBrain hunter(eyes, nullptr);
        PlacePlayer(e, Ahead(e) * 5.0f, 1);
        engine::Transform* t = ChooseAfterReaction(hunter, e, wait, eyes.ReactionSeconds);
        ASSERT_EQ(t, &player().transform()) << c.what;
        EXPECT_FALSE(hunter.Reconsider(e, *t)) << c.what << ": still on it before";
        c.change();
        EXPECT_TRUE(hunter.Reconsider(e, *t)) << c.what;
        EXPECT_EQ(hunter.Prey(), nullptr) << c.what;
        // Let be for a while, even when back in reach.
        data().Shilded = false;
        // Brings the player back to level 1, near and without a shield, where it would be hunted
        // by a new brain. Only the memory of the hunt it gave up can make this hunter refuse.
        PlacePlayer(e, Ahead(e) * 5.0f, 1);
        EXPECT_EQ(ChooseAfterReaction(hunter, e, wait, eyes.ReactionSeconds), nullptr) << c.what;
    }
}

TEST_F(RivalBrainsTest, AWaryBotTurnsAwayFromABiggerKrakenNearbyOnly) {
    StartNormal();
    EnemyController& e = Alone(2);
    const auto wait = [this](double s) { StepSeconds(s); };
    struct Case {
        const char* what;
        float ahead;
        int level;
        bool flees;
    };
    // The far case is half a unit inside the sight radius: the bigger kraken is seen, but it is
    // not close enough to flee from.
    for (const Case& c : {Case{"bigger and near", 4, 5, true}, Case{"as big and near", 4, 2, false},
                          Case{"smaller and near", 4, 1, false},
                          Case{"bigger but far", BotSight::Radius(e, eyes) - 0.5f, 5, false}}) {
        WaryBrain wary(eyes, nullptr);
        PlacePlayer(e, Ahead(e) * c.ahead, c.level);
        engine::Transform* t = ChooseAfterReaction(wary, e, wait, eyes.ReactionSeconds);
        EXPECT_EQ(wary.Threat() == &data(), c.flees) << c.what;
        // Without a threat there is no direction to check.
        if (!c.flees) continue;
        ASSERT_EQ(t, &player().transform()) << c.what;
        const glm::vec3 here = e.enemyTransform->position();
        const glm::vec3 away = wary.Aim(e, *t) - here;
        // A negative dot product means more than a right angle between the way it heads and the
        // way to the threat: with the threat at (0, 0, 4) and an aim of (0, 0, -3) it is -12.
        EXPECT_LT(glm::dot(Flat(away), Flat(t->position() - here)), 0) << c.what << ": heads away";
        // Far enough again: back to its errand.
        PlacePlayer(e, Ahead(e) * (BotSight::Radius(e, eyes) - 0.5f), c.level);
        // True tells the bot to drop this target, and the threat must be forgotten with it, or the
        // bot would go on fleeing from a kraken that is far away.
        EXPECT_TRUE(wary.Reconsider(e, *t)) << c.what;
        EXPECT_EQ(wary.Threat(), nullptr) << c.what;
    }
}

TEST_F(RivalBrainsTest, ABotSeesAheadWithinItsRadiusAndAllRoundOnlyNearby) {
    StartNormal();
    EnemyController& e = Alone(3);
    const glm::vec3 here = e.enemyTransform->position();
    const glm::vec3 ahead = Ahead(e);
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    const float radius = BotSight::Radius(e, eyes);
    // The bot's size is added to the near sense, so a bigger bot notices more of what is behind
    // it.
    const float near = eyes.NearSense + BotSight::Size(e);
    // A direction that many degrees off the heading.
    const auto off = [&](float degrees) {
        const float r = glm::radians(degrees);
        // Heading and side are at right angles and of length 1, so this mix is too: at 0 degrees
        // it is the heading, at 90 the side.
        return ahead * std::cos(r) + side * std::sin(r);
    };
    struct Case {
        const char* what;
        glm::vec3 offset;
        bool seen;
    };
    // The bot stands still through the loop, so one view serves for the cases. Its answers must
    // match those of BotSight::Sees, which is asked without a view.
    const BotSight::View view(e, eyes);
    for (const Case& c : {
             Case{"ahead inside the radius", ahead * (radius - 0.5f), true},
             Case{"ahead beyond the radius", ahead * (radius + 0.5f), false},
             Case{"behind, near", -ahead * (near - 0.5f), true},
             Case{"behind, beyond the near sense", -ahead * (near + 0.5f), false},
             Case{"inside the half angle", off(eyes.SightHalfAngle - 5) * (radius - 1), true},
             Case{"outside the half angle", off(eyes.SightHalfAngle + 5) * (radius - 1), false},
             // Height makes no difference: the floor distance counts.
             Case{"above, ahead", ahead * (radius - 0.5f) + glm::vec3(0, 50, 0), true},
         }) {
        const glm::vec3 at = here + c.offset;
        // Starts at a value no distance can have, so a view that did not fill it in would fail. It
        // is expected even for points that are not seen.
        float distance = -1;
        EXPECT_EQ(view.Sees(at, distance), c.seen) << c.what;
        EXPECT_EQ(BotSight::Sees(e, eyes, at), c.seen) << c.what;
        EXPECT_FLOAT_EQ(distance, glm::length(Flat(c.offset))) << c.what;
    }
}

TEST_F(RivalBrainsTest, ANearPropSeekerChoosesFromWhatItSeesAndLeavesTheLevelsOrder) {
    StartNormal();
    EnemyController& e = Alone(3);
    NearPropBrain seeker(eyes);
    // A copy, so that it keeps the order from before the choices.
    const std::vector<PropsObject*> before = level().PropsObjects();
    // Asked many times, so that a list reordered by only some of the choices would show as well.
    for (int i = 0; i < 20; ++i) {
        engine::Transform* t = seeker.ChooseTarget(e);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(
            PropSeekingBrain::IsEnemyTarget(e, *t->gameObject().GetComponent<PropsObject>()));
    }
    EXPECT_EQ(level().PropsObjects(), before) << "the level's list is never reordered";
}

// The errand is set 30 units outside the walls, which makes the bot push against them for the
// whole run.
TEST_F(RivalBrainsTest, ARivalStaysInsideTheArena) {
    StartNormal();
    EnemyController& e = Alone(2);
    ASSERT_TRUE(e.IsRival());
    const engine::Bounds& b = world->scene.physics.bounds();
    engine::GameObject& beyond = world->scene.CreateObject("Beyond");
    world->scene.FlushCreated();
    struct Case {
        const char* what;
        glm::vec3 at;
    };
    for (const Case& c : {Case{"past +x", glm::vec3(b.max.x + 30, 0, 0)},
                          Case{"past -z", glm::vec3(0, 0, b.min.z - 30)},
                          Case{"past a corner", glm::vec3(b.min.x - 30, 0, b.max.z + 30)}}) {
        Park(e, glm::vec3(0, 0, 0));
        // Only the object outside is moved from case to case; the bot starts from the middle each
        // time.
        beyond.transform.SetPosition(c.at);
        e.enemyTarget = &beyond.transform;
        e.IsMove = true;
        float nearest = 1e9f;
        for (int i = 0; i < 900; ++i) {
            // Its errand stays the place beyond the wall, whatever it reconsiders.
            e.enemyTarget = &beyond.transform;
            e.IsMove = true;
            // Nobody ends the level by eating the player on the way.
            data().Shilded = true;
            Step();
            const glm::vec3 p = e.enemyTransform->position();
            ASSERT_TRUE(p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z)
                << c.what << " at frame " << i;
            // Keeps the smallest gap to one of the four walls over the whole run: a bot 2 units
            // from the +x wall and further from the others gives 2.
            nearest =
                std::min({nearest, p.x - b.min.x, b.max.x - p.x, p.z - b.min.z, b.max.z - p.z});
        }
        // A bot that never set out would also stay inside, so it must have come within 3 units of
        // a wall.
        EXPECT_LT(nearest, 3.0f) << c.what << ": it did reach the wall";
        e.enemyTarget = &beyond.transform;
    }
}

TEST_F(RivalBrainsTest, NicknamesAreAllDifferentAndNoBotWearsThePlayersSkin) {
    struct Case {
        uint64_t seed;
        SkinType worn;
    };
    for (const Case& c : {Case{1, SkinType::Default}, Case{2, SkinType::Skin_Level_01},
                          Case{3, SkinType::Skin_Level_02}, Case{4, SkinType::Skin_Level_03}}) {
        // The old world goes first, so that nothing it does while it is torn down touches the
        // statics after they are reset.
        world.reset();
        ResetGameStatics();
        BuildLobby(c.seed);
        // The player's skin has to be known before the bots are made, as they must avoid it.
        world->playerStorage.ConcretePlayer().CurrencySkin = c.worn;
        world->dependencyContainer.difficulty = Difficulty::Normal;
        StartLevelWithBots();
        std::set<std::string> names;
        int placed = 0;
        for (int i = 0; i < BotCount(); ++i) {
            EnemyController& e = bot(static_cast<size_t>(i));
            // Some slots may hold no living bot. These are passed over here, and the count after
            // the loop makes sure that not too many were.
            if (!e.Data().IsAlive) continue;
            ++placed;
            // insert reports false in second when the name is already in the set, which is how a
            // repeat shows.
            EXPECT_TRUE(names.insert(e.Data().Nickname).second)
                << "seed " << c.seed << ": " << e.Data().Nickname << " twice";
            EXPECT_NE(e.Data().Nickname, EnemyStorage::kNoNickname) << "seed " << c.seed;
            EXPECT_NE(e.currencySkinType, c.worn) << "seed " << c.seed << ", bot " << i;
        }
        EXPECT_EQ(placed, roster().BotCount()) << "seed " << c.seed;
    }
}

TEST(DifficultyPressureTest, TheMissionRaisesThePressureUpToTheCap) {
    DifficultyBalance row;
    row.Shares = BrainShares{{0.5f, 0.2f, 0.2f, 0.1f}};
    row.SpeedFactor = 1.1f;
    // Added for each mission after the first: half a start level, 0.05 of speed and 0.1 of
    // hunters, up to mission 5.
    row.Pressure = {0.5f, 0.05f, 0.1f, 5};
    struct Case {
        int mission;
        int bonus;
        float speed;
        float hunters;
    };
    // Mission 3 is two steps on: a bonus of 2 x 0.5 = 1, a speed of 1.1 + 0.1 and hunters of 0.2 +
    // 0.2. At mission 2 the half level is cut to 0. Mission 5 gives four steps, and 6 and 1000 get
    // the same; mission 0 counts as the first.
    for (const Case& c : {Case{1, 0, 1.1f, 0.2f}, Case{2, 0, 1.15f, 0.3f}, Case{3, 1, 1.2f, 0.4f},
                          Case{5, 2, 1.3f, 0.6f}, Case{6, 2, 1.3f, 0.6f}, Case{1000, 2, 1.3f, 0.6f},
                          Case{0, 0, 1.1f, 0.2f}}) {
        const RivalSetup s = row.AtMission(c.mission);
        EXPECT_EQ(s.startLevelBonus, c.bonus) << "mission " << c.mission;
        EXPECT_NEAR(s.speedFactor, c.speed, 1e-5) << "mission " << c.mission;
        EXPECT_NEAR(s.shares[BrainKind::Hunter], c.hunters, 1e-5) << "mission " << c.mission;
        float sum = 0;
        for (float v : s.shares.share)
            sum += v;
        // What the hunters gain has to be taken from the others, or the shares would add up to
        // more than one.
        EXPECT_NEAR(sum, 1.0f, 1e-5) << "mission " << c.mission << ": still shares of one";
    }
    // The hunters take the seekers' share first, then the wary ones', never more than there is.
    row.Pressure = {0, 0, 0.2f, 10};
    // Nine steps of 0.2 ask for 1.8, but the seekers and the wary ones have only 0.7 between them.
    // The hunters end at 0.2 + 0.7 = 0.9, and the remaining kind keeps its 0.1.
    const RivalSetup s = row.AtMission(10);
    EXPECT_NEAR(s.shares[BrainKind::PropSeeker], 0.0f, 1e-5);
    EXPECT_NEAR(s.shares[BrainKind::Wary], 0.0f, 1e-5);
    EXPECT_NEAR(s.shares[BrainKind::Hunter], 0.9f, 1e-5);
}

TEST(DifficultyPressureTest, TheShippedRowsGrowHarderByMissionAndClassicNever) {
    // Reads the game's real content, so a change to its difficulty rows can fail this test without
    // any change to the code.
    const EnemyStorage storage = LoadContent(DefaultContentDirectory()).enemyStorage;
    for (const Difficulty d : {Difficulty::Normal, Difficulty::Hard}) {
        const DifficultyBalance& row = storage.DifficultyRow(d);
        const RivalSetup first = row.AtMission(1);
        const RivalSetup tenth = row.AtMission(10);
        const RivalSetup capped = row.AtMission(row.Pressure.CapMission);
        // Fifty missions past the cap must give exactly the numbers of the cap itself, so these
        // are compared without a tolerance.
        const RivalSetup later = row.AtMission(row.Pressure.CapMission + 50);
        EXPECT_GT(tenth.speedFactor, first.speedFactor) << kDifficultyNames.Name(d);
        EXPECT_GT(tenth.shares[BrainKind::Hunter], first.shares[BrainKind::Hunter])
            << kDifficultyNames.Name(d);
        EXPECT_EQ(later.speedFactor, capped.speedFactor) << kDifficultyNames.Name(d);
        EXPECT_EQ(later.startLevelBonus, capped.startLevelBonus) << kDifficultyNames.Name(d);
        EXPECT_EQ(later.shares.share, capped.shares.share) << kDifficultyNames.Name(d);
    }
    const DifficultyBalance& classic = storage.DifficultyRow(Difficulty::Classic);
    // Classic must stay at normal speed, without a bonus and with prop seekers only, even at a
    // high mission.
    const RivalSetup setup = classic.AtMission(50);
    EXPECT_EQ(setup.speedFactor, 1.0f);
    EXPECT_EQ(setup.startLevelBonus, 0);
    EXPECT_EQ(setup.shares[BrainKind::PropSeeker], 1.0f);
}

}  // namespace
}  // namespace game
