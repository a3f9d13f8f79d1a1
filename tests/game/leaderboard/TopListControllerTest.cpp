#include "game/leaderboard/TopListController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace game {
namespace {

using testing::StandInKraken;

class TopListControllerTest : public testing::LeaderboardFixture {
protected:
    // The panel is raised only after the level has started, and the step lets the change settle
    // before a test reads rows.
    void PlayOnHud() {
        PlayLevel();
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        Step();
    }
    TopListController& top() { return *world->ui.topList; }
    TopItem& row(int i) { return top().topItems[static_cast<size_t>(i)]; }
    // This refers to the live text, so a value kept across an update has to be copied.
    const std::string& name(int i) { return row(i).NickNameText->text; }
    const std::string& score(int i) { return row(i).ScoreText->text; }
    const std::string& level(int i) { return row(i).LevelText->text; }
    // An inactive parent makes this false too, so a true result also proves that the panel around
    // the row is showing.
    bool playerRowShown() { return row(3).BackgroundImage->gameObject().activeInHierarchy(); }
};

TEST_F(TopListControllerTest, ThePlayerInTheTopThreeHasNoOwnRowAndWearsThePlayerLook) {
    PlayOnHud();
    AddKraken("Shark", 4, 30);
    AddKraken("Eel", 1, 12);
    // Level 2 falls between Shark's 4 and Eel's 1, which puts the player second, in row 1.
    data().Level = 2;
    data().Score = 7;
    Update();
    StepSeconds(0.4);
    EXPECT_EQ(name(0), "Shark");
    EXPECT_EQ(name(1), "You");
    EXPECT_EQ(score(1), "7");
    EXPECT_EQ(name(2), "Eel");
    EXPECT_EQ(row(1).BackgroundImage->color, top().playerColor);
    EXPECT_EQ(row(0).BackgroundImage->color, top().enemyColor);
    EXPECT_FLOAT_EQ(row(1).ratioKeeper->aspectRatio, top().aspectRatioPlayer);
    EXPECT_FLOAT_EQ(row(0).ratioKeeper->aspectRatio, top().aspectRatioEnemy);
    EXPECT_FALSE(playerRowShown());
}

TEST_F(TopListControllerTest, ThePlayerInPlaceFiveShowsItsPlaceAndCountsItsScoreUp) {
    PlayOnHud();
    // The bots get levels 5 to 8, all above the player's 1, so the player comes fifth.
    for (int i = 0; i < 4; ++i)
        AddKraken("Bot" + std::to_string(i), 5 + i, 100);
    data().Level = 1;
    data().Score = 40;
    Update();
    StepSeconds(0.6);
    ASSERT_TRUE(playerRowShown());
    EXPECT_EQ(row(3).PlaceText->text, "5");
    EXPECT_EQ(name(3), "You");
    EXPECT_EQ(score(3), "40");
    EXPECT_FLOAT_EQ(row(3).BackgroundImage->rectTransform()->transform().localScale().x, 1.0f);

    data().Score = 140;
    TopListController::UpdateKrakersScoreAction.Raise();  // a prop eaten: the score grows
    StepSeconds(0.25);
    // Strictly between the two scores after 0.25 s means the count has begun but has not jumped to
    // its end; 0.55 s after the event it must have arrived.
    const int halfway = std::stoi(score(3));
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 140);
    StepSeconds(0.3);
    EXPECT_EQ(score(3), "140");
}

TEST_F(TopListControllerTest, ThePlayerRowIsPutAwayEvenWhileScoresRefreshEveryFrame) {
    PlayOnHud();
    for (int i = 0; i < 4; ++i)
        AddKraken("Bot" + std::to_string(i), 5 + i);
    // No Update() comes before this: registering the bots is expected to bring the player row up
    // by itself.
    StepSeconds(0.3);
    ASSERT_TRUE(playerRowShown());
    data().Level = 9;
    Update();  // the player leads
    // If each refresh restarted the hiding of the row or showed it again, the row would still be
    // up after this loop.
    for (int i = 0; i < 20; ++i) {
        TopListController::UpdateKrakersScoreAction.Raise();  // props eaten all over the level
        Step();
    }
    EXPECT_FALSE(playerRowShown());
}

TEST_F(TopListControllerTest, DeadRecordsShowAsDeadAndTheDeadPlayerLosesItsRow) {
    PlayOnHud();
    StandInKraken& a = AddKraken("A", 6, 50);
    StandInKraken& b = AddKraken("B", 5, 40);
    StandInKraken& c = AddKraken("C", 4, 30);
    AddKraken("D", 3, 20);
    Update();  // ties flip: keep the levels apart so the order is plain
    ASSERT_EQ(name(2), "C");
    ASSERT_TRUE(playerRowShown());

    b.data->IsAlive = false;
    c.data->IsAlive = false;
    data().IsAlive = false;  // eaten, with its destruction still running
    player().Push(glm::vec3(0.0f), 0.0f);
    StepSeconds(0.4);
    ASSERT_TRUE(player().IsMove());
    data().IsAlive = true;
    Update();  // alive: A, D and the player
    StepSeconds(0.4);
    EXPECT_EQ(name(0), "A");
    EXPECT_EQ(name(1), "D");
    EXPECT_EQ(name(2), "You");
    EXPECT_FALSE(playerRowShown());

    a.data->IsAlive = false;
    Update();  // alive: D and the player; row 2 keeps the player's record
    // The player dies only after the update, so that update still counted it among the living, in
    // second place behind D.
    data().IsAlive = false;
    TopListController::RefreshTopListAction.Raise();
    StepSeconds(0.4);
    EXPECT_EQ(name(2), "Dead x_x") << "the dead player's record still sits in row 3";
    EXPECT_EQ(score(2), "0");
    EXPECT_EQ(row(2).BackgroundImage->color, top().emptyColor);
    // The colour follows the death, while the aspect ratio still follows whose record it is.
    EXPECT_FLOAT_EQ(row(2).ratioKeeper->aspectRatio, top().aspectRatioPlayer);
    EXPECT_FALSE(playerRowShown());
}

TEST_F(TopListControllerTest, WithTwoAliveTheThirdRowKeepsItsNowDeadRecord) {
    PlayOnHud();
    AddKraken("A", 6, 50);
    StandInKraken& b = AddKraken("B", 5, 40);
    // Level 7 puts the player above A and B, which leaves B in the third row.
    data().Level = 7;
    Update();
    ASSERT_EQ(name(2), "B");
    b.data->IsAlive = false;
    Update();
    StepSeconds(0.4);
    EXPECT_EQ(name(0), "You");
    EXPECT_EQ(name(1), "A");
    EXPECT_EQ(name(2), "Dead x_x");
    // B was registered with 40 points, but a dead record's row reads 0.
    EXPECT_EQ(score(2), "0");
    EXPECT_EQ(row(2).BackgroundImage->color, top().emptyColor);
}

// Ranked by level, the rows showed only scores: "4 You 39" stood below "NeptuneNoob 0".
TEST_F(TopListControllerTest, EachRowShowsItsLevelBesideItsScoreSoTheOrderReads) {
    PlayOnHud();
    AddKraken("Shark", 8, 3);
    AddKraken("Eel", 7, 5);
    AddKraken("NeptuneNoob", 6, 0);
    data().Level = 3;
    // The player has the highest score and the lowest level, so a list ordered by score would put
    // it first instead of fourth.
    data().Score = 39;
    Update();
    StepSeconds(0.6);
    ASSERT_TRUE(playerRowShown());
    // The text shows one more than the stored level: Shark's 8 reads "9 lv." and the player's 3
    // reads "4 lv.".
    const struct {
        int row;
        const char* name;
        const char* score;
        const char* level;
    } rows[] = {{0, "Shark", "3", "9 lv."},
                {1, "Eel", "5", "8 lv."},
                {2, "NeptuneNoob", "0", "7 lv."},
                {3, "You", "39", "4 lv."}};
    for (const auto& r : rows) {
        EXPECT_EQ(name(r.row), r.name);
        EXPECT_EQ(score(r.row), r.score) << r.name;
        EXPECT_EQ(level(r.row), r.level) << r.name;
    }
}

// The HUD is hidden at the end of the swim up while the ranking still changes.
TEST_F(TopListControllerTest, ARankingChangedWhileTheHudIsHiddenShowsWhenItComesBack) {
    PlayOnHud();
    AddKraken("A", 6, 474);
    AddKraken("B", 5, 300);
    StandInKraken& c = AddKraken("C", 4, 200);
    Update();
    StepSeconds(0.4);
    ASSERT_EQ(name(0), "A");
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    Step();
    // Level 9 lifts C from third place over A's 6 and B's 5 while no row can be seen.
    c.data->Level = 9;
    c.data->Score = 516;
    Update();
    // No further ranking update follows, so the returning panel has to show the order reached
    // while it was hidden.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StepSeconds(0.4);
    EXPECT_EQ(name(0), "C");
    EXPECT_EQ(score(0), "516");
    EXPECT_EQ(name(1), "A");
}

TEST_F(TopListControllerTest, KrakensOfOneLevelSwapRowsOnEveryUpdateWithoutACrown) {
    PlayOnHud();
    AddKraken("A", 6);
    AddKraken("B", 6);
    // These are copies because the next update rewrites the texts that name() refers to.
    std::string first = name(0), second = name(1);
    ASSERT_NE(first, second);
    for (int i = 0; i < 3; ++i) {
        // An update sorts stably by ascending level and then reverses, so equal levels change
        // places each time: A, B becomes B, A and then A, B again.
        Update();
        EXPECT_EQ(name(0), second) << "update " << i;
        EXPECT_EQ(name(1), first);
        std::swap(first, second);
    }
    // Two records share the top level, so there is no single leader to wear the crown.
    EXPECT_FALSE(crown().gameObject().activeSelf());
}

}  // namespace
}  // namespace game
