/*
 * Checks the standings list shown when a level ends: which records it lists and how the rows are
 * dressed, how its opening animation is timed, and what a press on the continue button sets off.
 * The tests play a level in the fixture's world, raise GameManager::LevelFinishAction to open the
 * list, then step time forward and read the live UI objects. Rows are read from the list's item
 * pool, while presses go through the UI input and are judged by the coin event they raise.
 * Expected states are tied to the time stepped since the finish, so the steps cannot be reordered
 * or resized freely.
 */
#include "game/ui/TopListLevelEnd.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/TopListItem.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/ResultPanelController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

using testing::Recorder;

class TopListLevelEndTest : public testing::LeaderboardFixture {
protected:
    TopListLevelEnd& standings() { return *world->ui.resultPanel->topListLevelEnd; }
    // Keeps the busy items in pool order and leaves spare ones out. The caller reads an index here
    // as a place, which holds only while the list fills its pool from the front, best record
    // first.
    std::vector<TopListItem*> shownRows() {
        std::vector<TopListItem*> rows;
        for (TopListItem* item : standings().itemPool)
            if (item->IsBusy()) rows.push_back(item);
        return rows;
    }
    // Raises the event and then steps one frame, so the list has already moved on from its opening
    // state when this returns.
    void Finish(LevelResult result = LevelResult::Lose) {
        GameManager::LevelFinishAction.Raise(result);
        Step();
    }
    // Clicks the centre of the button's screen rectangle instead of calling its handler, so the
    // button must really be laid out and reachable by input.
    void Continue() {
        world->uiInput.Click(standings()
                                 .buttonContinue->gameObject()
                                 .GetComponent<engine::RectTransform>()
                                 ->GetScreenRect()
                                 .center());
    }
};

TEST_F(TopListLevelEndTest, EveryRecordIsListedBestFirstWithBadgesColoursAndTheSparkle) {
    PlayLevel();
    // Level and score rise together, so Bot10 is best on both. The last argument is true for even
    // numbers, which makes Bot10 one of the dead records.
    for (int i = 0; i < 11; ++i)
        AddKraken("Bot" + std::to_string(i), i, 10 * i, i % 2 == 0);
    data().Level = 4;
    data().Score = 77;
    data().Level = 5;
    Update();  // player and Bot5 share level 5
    data().Level = 4;
    Update();
    Finish();

    const std::vector<TopListItem*> rows = shownRows();
    // Eleven bots and the player make 12. This has to stop the test on failure, as rows up to
    // index 11 are read below.
    ASSERT_EQ(rows.size(), 12u) << "more records than the 10 rows made up front: all listed";
    EXPECT_GT(standings().itemPool.size(), 10u);
    const std::vector<std::string>& badges = standings().placeImages;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TopListItem& row = *rows[i];
        SCOPED_TRACE(row.nicknameText->text);
        EXPECT_TRUE(row.gameObject().activeSelf());
        // Places past the end of the badge list are clamped to its last entry: with 4 badges,
        // index 11 would take badge 3.
        EXPECT_EQ(row.placeImage->sprite, badges[std::min(i, badges.size() - 1)]);
        EXPECT_EQ(row.placeImage->color, glm::vec4(1.0f));
        EXPECT_EQ(row.particleTop->activeSelf(), i == 0) << "only the first row sparkles";
        const bool mine = row.nicknameText->text == "You";
        EXPECT_EQ(row.backgroundImage->color,
                  mine ? standings().backgroundColorPlayer : standings().backgroundColorEnemy);
    }
    EXPECT_EQ(rows[0]->nicknameText->text, "Bot10") << "dead records are listed in their place";
    EXPECT_EQ(rows[0]->scoreText->text, "100");
    // Six rows stand above the player. With the best first these are Bot10 down to Bot5, so the
    // player comes after the bot it tied with at level 5.
    EXPECT_EQ(rows[6]->nicknameText->text, "You");
    EXPECT_EQ(rows[6]->scoreText->text, "77");
    EXPECT_EQ(rows[4]->placeImage->sprite, rows[11]->placeImage->sprite)
        << "place 4 and below share the last badge";
    EXPECT_NE(rows[2]->placeImage->sprite, rows[3]->placeImage->sprite);

    const KrakenSkinSettings* skin = data().KrakenSkinSettings;
    ASSERT_TRUE(skin && skin->CurrencyPreset);
    EXPECT_EQ(rows[6]->heroImage->sprite, skin->CurrencyPreset->SkinIcon);
}

TEST_F(TopListLevelEndTest, ItPopsInAtTheBottomAndScrollsToTheFirstPlaceIn1_4Seconds) {
    PlayLevel();
    for (int i = 0; i < 12; ++i)
        AddKraken("Bot" + std::to_string(i), i % 5);
    // Raised directly and not through Finish(), whose extra frame would come before the check that
    // the scale starts at zero.
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    const engine::Transform& list = standings().transform();
    const engine::ScrollRect& scroll = *standings().scrollRect;
    EXPECT_EQ(list.localScale(), glm::vec3(0.0f));
    StepSeconds(0.2);
    EXPECT_NEAR(list.localScale().x, 1.4f, 0.02f);
    StepSeconds(0.2);
    EXPECT_NEAR(list.localScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 0.05f) << "opened at the last place";
    // Now 1.1 s after the finish, about 0.7 s into the scroll, so the position must be strictly
    // between the two ends.
    StepSeconds(0.7);
    const float halfway = scroll.verticalNormalizedPosition();
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.99f);
    // The pop-in takes 0.4 s and the scroll 1.4 s, 1.8 s together; this check falls at 1.85 s.
    StepSeconds(0.75);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(TopListLevelEndTest, ContinueShrinksTheListAndFliesTheLevelsCoinsOnce) {
    struct Case {
        const char* what;
        int coins;
        size_t flights;
    };
    const Case cases[] = {{"coins earned", 300, 1}, {"a loss without kills", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world and fresh statics, so the second cannot see the first one's
        // list or coins.
        world.reset();
        ResetGameStatics();
        PlayLevel();
        Recorder<glm::vec2, int, int> flight(InfoBarController::ShowCoinsAnimationUIAction);
        // Set by hand before the finish, so the amount does not depend on how the level was
        // played.
        world->dependencyContainer.RewardedCoins = c.coins;
        Finish();
        // Longer than the 1.85 s after which the scroll is known to have reached the top, so the
        // press meets a list at rest.
        StepSeconds(2);
        Continue();
        Continue();  // a double tap
        StepSeconds(0.1);
        EXPECT_TRUE(flight.calls.empty()) << "the coins leave when the list is gone";
        // At 0.25 s after the presses the list has shrunk to nothing and the event must have been
        // raised, once despite the two clicks.
        StepSeconds(0.15);
        EXPECT_EQ(standings().transform().localScale(), glm::vec3(0.0f));
        ASSERT_EQ(flight.calls.size(), c.flights);
        // With no flight recorded there is no first call to unpack below.
        if (c.flights == 0) continue;
        const auto& [from, amount, icons] = flight.calls[0];
        EXPECT_EQ(amount, c.coins);
        EXPECT_EQ(icons, 30);
        const glm::vec2 screen = world->ui.canvas->screenSize;
        EXPECT_EQ(from, screen * 0.5f) << "from the middle of the screen";
        EXPECT_EQ(world->dependencyContainer.RewardedCoins, c.coins) << "sending does not clear";
    }
}

}  // namespace
}  // namespace game
