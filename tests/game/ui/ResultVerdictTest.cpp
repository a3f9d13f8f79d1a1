/*
 * Checks what the result panel says about how a level ended, how it ranks the krakens and how its
 * window is laid out. PlayAmongTen sets up known ranks, a test may then change the player's level
 * or emit a death, and Finish raises the result and waits for the panel to come to rest. That
 * order matters, because the verdict and the standings are drawn from the state the level ended
 * in. The layout tests compare screen rectangles after the same wait, as earlier ones would belong
 * to an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenSignals.h"
#include "game/leaderboard/TopListItem.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/TopListLevelEnd.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace game {
namespace {

using testing::StandInKraken;

class ResultVerdictTest : public testing::LeaderboardFixture {
protected:
    ResultPanelController& panel() { return *world->ui.resultPanel; }
    TopListLevelEnd& standings() { return *panel().topListLevelEnd; }
    // The component's object must carry a RectTransform, whose rectangle is returned by value and
    // so stays as it was when the layout changes later.
    static engine::Rect ScreenRect(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    // Strict comparisons, so rectangles that merely share an edge do not overlap: one ending at 10
    // and one starting at 10 pass as apart.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // A level of eleven krakens, the player third by level.
    void PlayAmongTen() {
        PlayLevel();
        // Bot0 gets level 8, Bot1 level 7 and the other eight level 1, so the player's 5 comes
        // third.
        for (int i = 0; i < 10; ++i)
            AddKraken("Bot" + std::to_string(i), i < 2 ? 8 - i : 1, 10 * i);
        data().Level = 5;
    }
    void Finish(LevelResult result) {
        GameManager::LevelFinishAction.Raise(result);
        StepSeconds(3);  // popped in and scrolled to the first place
    }
};

struct VerdictCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores only.
    const char* what;
    LevelResult result;
    bool atTopLevel;
    int death;  // 0 alive, 1 eaten by Bot0, 2 by a boss's blows
    std::string title;
    std::string detail;
    bool won;
};

// Kept apart from the plain fixture so that only the verdict cases run once per parameter.
class ResultVerdictCauseTest : public ResultVerdictTest,
                               public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ResultVerdictCauseTest, ThePanelSaysHowTheLevelEndedAndThePlace) {
    const VerdictCase& c = GetParam();
    PlayAmongTen();
    // Lifts the player over Bot0's 8, which is why this case alone expects 1st place.
    if (c.atTopLevel) data().Level = world->playerStorage.PlayerParams().MaxPlayerLevel();
    // The second argument is the killer whose name the title shows; null stands for a death by a
    // boss. Both must be emitted before Finish, which settles the verdict.
    if (c.death == 1) KrakenSignals::Died.Emit(&data(), krakens.front().data);
    if (c.death == 2) KrakenSignals::Died.Emit(&data(), nullptr);
    Finish(c.result);
    EXPECT_EQ(panel().verdictTitle->text, c.title);
    EXPECT_EQ(panel().verdictDetail->text, c.detail);
    EXPECT_EQ(panel().verdictTitle->color, c.won ? panel().winColor : panel().loseColor);
    EXPECT_EQ(panel().verdict().Won(), c.won);
}

// The escaped bytes are the middle dot in UTF-8. The space after them is needed: a hex escape
// takes in every hex digit that follows, so a digit directly behind would become part of it.
// LastAlive shows that a win need not mean first place.
INSTANTIATE_TEST_SUITE_P(
    Causes, ResultVerdictCauseTest,
    ::testing::Values(VerdictCase{"TopLevel", LevelResult::Win, true, 0, "YOU WIN!",
                                  "Top level reached \xC2\xB7 1st place", true},
                      VerdictCase{"LastAlive", LevelResult::Win, false, 0, "YOU WIN!",
                                  "Last kraken alive \xC2\xB7 3rd place", true},
                      VerdictCase{"TimeUp", LevelResult::Lose, false, 0, "TIME'S UP",
                                  "Time ran out \xC2\xB7 3rd place", false},
                      VerdictCase{"Eaten", LevelResult::Lose, false, 1, "EATEN BY Bot0",
                                  "A bigger kraken caught you \xC2\xB7 3rd place", false},
                      VerdictCase{"Boss", LevelResult::Lose, false, 2, "LOST TO A BOSS",
                                  "Its blows took your last level \xC2\xB7 3rd place", false}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.what); });

TEST_F(ResultVerdictTest, ACauseHandedInByOtherRulesIsWhatThePanelSays) {
    PlayAmongTen();
    // Set after the world is built, as the panel belongs to it, and before Finish. The player is
    // third by level, so "1st place" can only come from this verdict.
    panel().judge = [](LevelResult) {
        LevelVerdict v;
        v.cause = VerdictCause::FirstAtTimeUp;
        v.place = 1;
        return v;
    };
    Finish(LevelResult::Win);
    EXPECT_EQ(panel().verdictTitle->text, "YOU WIN!");
    EXPECT_EQ(panel().verdictDetail->text, "First when time ran out \xC2\xB7 1st place");
}

TEST_F(ResultVerdictTest, PlacesCountAsPeopleSayThem) {
    // 11, 12 and 13 take "th" in spite of their last digit, while 21 and 102 follow it again.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                 {4, "4th"},   {11, "11th"}, {12, "12th"},
                                                 {13, "13th"}, {21, "21st"}, {102, "102nd"}};
    for (const auto& [place, said] : cases)
        EXPECT_EQ(Ordinal(place), said);
}

TEST_F(ResultVerdictTest, TheHeaderStaysClearOfTheStandings) {
    PlayAmongTen();
    // Makes the coin text wide: with the win bonus on top it runs to six digits.
    world->dependencyContainer.RewardedCoins = 99999;
    Finish(LevelResult::Win);
    const engine::Rect list = ScreenRect(*standings().scrollRect);
    for (const engine::Text* t :
         {panel().verdictTitle, panel().verdictDetail, panel().levelText, panel().coinsText}) {
        EXPECT_FALSE(Overlap(ScreenRect(*t), list)) << t->text;
    }
}

TEST_F(ResultVerdictTest, PlacesAfterTheMedalsShowTheirNumber) {
    PlayAmongTen();
    Finish(LevelResult::Lose);
    int rows = 0;
    for (const TopListItem* item : standings().itemPool) {
        // Pool items not in use are skipped. The rest are counted in pool order, which must
        // therefore be the ranking.
        if (!item->IsBusy()) continue;
        const int place = ++rows;
        const bool numbered = place >= 4;
        EXPECT_EQ(item->placeText->gameObject().activeInHierarchy(), numbered) << place;
        if (numbered) {
            EXPECT_EQ(item->placeText->text, std::to_string(place));
        }
    }
    // Ten bots and the player; without this check an empty list would pass the loop unnoticed.
    EXPECT_EQ(rows, 11);
}

TEST_F(ResultVerdictTest, EachStandingsRowShowsTheLevelItIsRankedBy) {
    PlayAmongTen();
    Finish(LevelResult::Lose);
    // The rows show the stored level plus one: 8, 7, 5 and 1 read as 9, 8, 6 and 2.
    const std::string expected[] = {"9 lv.", "8 lv.", "6 lv.", "2 lv."};
    int place = 0;
    for (const TopListItem* item : standings().itemPool) {
        // The second condition keeps the index within the four expected texts, as there are eleven
        // rows.
        if (!item->IsBusy() || place >= 4) continue;
        EXPECT_EQ(item->levelText->text, expected[place]) << item->nicknameText->text;
        ++place;
    }
}

TEST_F(ResultVerdictTest, AtRestNoRowIsCutByTheListsEdge) {
    PlayAmongTen();
    Finish(LevelResult::Lose);
    const engine::Rect view = ScreenRect(*standings().scrollRect);
    int whole = 0;
    for (const TopListItem* item : standings().itemPool) {
        if (!item->IsBusy()) continue;
        const engine::Rect row = ScreenRect(*item);
        // A row must lie wholly in the view or wholly out of it, give or take half a unit. With a
        // view from 100 to 500, a row from 480 to 540 is neither and fails.
        const bool inside = row.min.y >= view.min.y - 0.5f && row.max.y <= view.max.y + 0.5f;
        const bool outside = row.min.y >= view.max.y - 0.5f || row.max.y <= view.min.y + 0.5f;
        EXPECT_TRUE(inside || outside) << item->nicknameText->text;
        whole += inside;
    }
    // Stops a list with every row out of view from passing.
    EXPECT_GE(whole, 5);
}

TEST_F(ResultVerdictTest, AfterContinueTheWindowShrinksToWhatItStillHolds) {
    PlayAmongTen();
    Finish(LevelResult::Win);
    // Measured before continue, as the yardstick for the shrunken window and for the next level's
    // full one.
    const engine::Rect full = ScreenRect(*panel().window);
    world->uiInput.Click(ScreenRect(*standings().buttonContinue).center());
    StepSeconds(1);
    const engine::Rect window = ScreenRect(*panel().window);
    EXPECT_LT(window.height(), full.height() * 0.5f);
    const engine::Rect back = ScreenRect(*panel().backButton);
    const engine::Rect coins = ScreenRect(*panel().coinsText);
    // What remains on the panel has to fit the smaller window from top to bottom.
    for (const engine::Rect& r : {back, coins, ScreenRect(*panel().verdictTitle)}) {
        EXPECT_GE(r.min.y, window.min.y - 0.5f);
        EXPECT_LE(r.max.y, window.max.y + 0.5f);
    }
    EXPECT_FALSE(Overlap(back, coins));
    // The next level's result has its standings again, at full size.
    GameManager::LevelStartAction.Raise();
    Finish(LevelResult::Lose);
    EXPECT_FLOAT_EQ(ScreenRect(*panel().window).height(), full.height());
}

}  // namespace
}  // namespace game
