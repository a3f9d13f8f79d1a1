/*
 * Plays levels to their end under each difficulty and checks the cause and place on the result
 * panel, then measures how surfacing affects the length of a level. The parameterised test sets up
 * a small ranking, ends the level by the clock, by the top level or by a death, and reads the
 * verdict. The difficulty is always set before the level starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/KrakenSignals.h"
#include "game/leaderboard/TopListLevelEnd.h"
#include "game/ui/ResultPanelController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace game {
namespace {

// The ways a level can end here. The tied values differ only in who the standings list first when
// the clock runs out, the player or the rival.
enum class Ending {
    TimerFirst,
    TimerSecond,
    TimerTiedPlayerShown,
    TimerTiedBotShown,
    TopLevel,
    Eaten
};

// One row of the table: the situation to build, then the verdict expected from it. The text in
// what becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct EndingCase {
    const char* what;
    Difficulty difficulty;
    Ending ending;
    VerdictCause cause;
    int place;
};

class LevelEndingTest : public testing::LeaderboardFixture,
                        public ::testing::WithParamInterface<EndingCase> {
protected:
    ResultPanelController& panel() { return *world->ui.resultPanel; }

    // Turns the ranking's ties round until the standings list `first` first.
    void ShowFirst(const KrakenData* first) {
        LevelSort sort;
        std::vector<KrakenData*> order;
        for (int i = 0; i < 4; ++i) {
            // Each Update can turn the order of equal levels, so the standings are sorted again
            // after every one. Four tries without success record a failure instead of looping on.
            TopListLevelEnd::OrderStandings(ranking(), sort, order);
            if (order.front() == first) return;
            Update();
        }
        ADD_FAILURE() << "the tie never put " << first->Nickname << " first";
    }
};

TEST_P(LevelEndingTest, TheRulesOfTheDifficultyDecideTheLevel) {
    const EndingCase& c = GetParam();
    BuildLobby();
    world->dependencyContainer.difficulty = c.difficulty;
    StartLevel();
    data().Level = 5;
    // A third kraken far below the others, so second place is never also the last.
    AddKraken("Low", 1);
    // The player stands at level 5. A rival at 7 puts the player second, one at 5 ties, and one at
    // 3 leaves the player first.
    const int rivalLevel =
        c.ending == Ending::TimerSecond || c.ending == Ending::Eaten                        ? 7
        : c.ending == Ending::TimerTiedPlayerShown || c.ending == Ending::TimerTiedBotShown ? 5
                                                                                            : 3;
    KrakenData* rival = AddKraken("Rival", rivalLevel).data;
    // Has to wait until the rival is in the ranking, as there is no tie to turn before that.
    if (c.ending == Ending::TimerTiedPlayerShown) ShowFirst(&data());
    if (c.ending == Ending::TimerTiedBotShown) ShowFirst(rival);

    if (c.ending == Ending::TopLevel) {
        // The level is raised and the win is reported by hand, so this covers the verdict and not
        // the growth that would lead to it.
        data().Level = world->playerStorage.PlayerParams().MaxPlayerLevel();
        GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Win);
    } else if (c.ending == Ending::Eaten) {
        // The death signal names who ate the player and goes out before the finish, so the killer
        // is known when the verdict is made.
        KrakenSignals::Died.Emit(&data(), rival);
        GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Lose);
    } else {
        // Half a second beyond the session, so the clock itself ends the level.
        StepSeconds(world->gameStorage.GameParameters().SessionDuration() + 0.5);
    }
    // Stops here if the level is still running, since there would be no verdict of this level to
    // compare.
    ASSERT_FALSE(world->dependencyContainer.InGame) << "the level ended";
    EXPECT_EQ(panel().verdict().cause, c.cause);
    EXPECT_EQ(panel().verdict().place, c.place);
}

constexpr Difficulty kClassic = Difficulty::Classic;
constexpr Difficulty kNormal = Difficulty::Normal;
constexpr Difficulty kHard = Difficulty::Hard;

// On time, Classic reports TimeUp whatever the place, while Normal and Hard report FirstAtTimeUp
// for a player in first place. The Normal ties show that the listed order decides: with both at
// level 5, the player gets place 1 or place 2 depending on who is shown first.
INSTANTIATE_TEST_SUITE_P(
    ByDifficulty, LevelEndingTest,
    ::testing::Values(
        EndingCase{"ClassicTimerFirst", kClassic, Ending::TimerFirst, VerdictCause::TimeUp, 1},
        EndingCase{"ClassicTimerSecond", kClassic, Ending::TimerSecond, VerdictCause::TimeUp, 2},
        EndingCase{"ClassicTimerTied", kClassic, Ending::TimerTiedPlayerShown, VerdictCause::TimeUp,
                   1},
        EndingCase{"ClassicTopLevel", kClassic, Ending::TopLevel, VerdictCause::TopLevel, 1},
        EndingCase{"ClassicEaten", kClassic, Ending::Eaten, VerdictCause::EatenBy, 2},
        EndingCase{"NormalTimerFirst", kNormal, Ending::TimerFirst, VerdictCause::FirstAtTimeUp, 1},
        EndingCase{"NormalTimerSecond", kNormal, Ending::TimerSecond, VerdictCause::TimeUp, 2},
        EndingCase{"NormalTimerTiedShownFirst", kNormal, Ending::TimerTiedPlayerShown,
                   VerdictCause::FirstAtTimeUp, 1},
        EndingCase{"NormalTimerTiedShownSecond", kNormal, Ending::TimerTiedBotShown,
                   VerdictCause::TimeUp, 2},
        EndingCase{"NormalTopLevel", kNormal, Ending::TopLevel, VerdictCause::TopLevel, 1},
        EndingCase{"HardTimerFirst", kHard, Ending::TimerFirst, VerdictCause::FirstAtTimeUp, 1},
        EndingCase{"HardTimerSecond", kHard, Ending::TimerSecond, VerdictCause::TimeUp, 2},
        EndingCase{"HardEaten", kHard, Ending::Eaten, VerdictCause::EatenBy, 2}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.what); });

// Measures whole levels in game time, building a fresh world for each difficulty so that nothing
// carries over between them.
class SurfacingClockTest : public testing::LeaderboardFixture {
protected:
    // Seconds from the start to the end of a level whose player surfaces 5 s in.
    double LevelLength(Difficulty difficulty) {
        world.reset();  // the world before goes first: its handlers are static
        BuildLobby();
        world->dependencyContainer.difficulty = difficulty;
        StartLevel();
        const float start = now();
        StepSeconds(5);
        BiteToSurfacingLevel();
        EXPECT_TRUE(level().IsSurfacing());
        // Gives up at 80 s, well beyond both expected lengths, so a clock that never resumes fails
        // the comparison instead of hanging the test.
        while (world->dependencyContainer.InGame && now() - start < 80)
            Step();
        return now() - start;
    }
};

// The swim up and the darkening take about 3.7 s: Classic's clock counts them, the others' wait.
TEST_F(SurfacingClockTest, TheClockStandsStillWhileThePlayerSurfacesOutsideClassic) {
    EXPECT_NEAR(LevelLength(Difficulty::Classic), 59, 0.1);
    // About 62.7 s. A clock that kept running while surfacing would end near 59 s, far outside the
    // tolerance of 0.2.
    EXPECT_NEAR(LevelLength(Difficulty::Normal), 59 + 3.7, 0.2);
}

}  // namespace
}  // namespace game
