/*
 * Checks the player's nickname from raw text to screen: how it is cleaned, stored under its own
 * key, restored at the next start, shown in the lists and typed in the pause overlay. Typed and
 * stored text pass through the same cleaning, and lengths count code points rather than bytes. An
 * empty result means that no name is stored and "You" is shown. The tests with a world restart it
 * over the same store to see what survives.
 */
#include "game/profile/PlayerNickname.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/TopListItem.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/TopListLevelEnd.h"
#include "game/ui/UIController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace game {
namespace {

TEST(PlayerNicknameTest, TrimmedAndCutAtSixteenCodePointsOfAnyScript) {
    struct Case {
        const char* raw;
        const char* clean;
    };
    // Blanks at either end go, including the ideographic and no-break spaces, and a tab inside
    // becomes a space. The cut can leave a new blank at the end: fifteen letters and a space fill
    // the sixteen, and the space is then dropped. Some literals are split in two because a hex
    // escape would otherwise swallow the letters that follow it.
    const Case cases[] = {
        {"  Ada  ", "Ada"},
        {"", ""},
        {" \t\n ", ""},
        {"\u3000\u00A0", ""},
        {"Ada Lovelace", "Ada Lovelace"},
        {"a\tb", "a b"},
        // Sixteen characters, not sixteen bytes.
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"Ёжик", "Ёжик"},
        {"ЁжикЁжикЁжикЁжикЁжик", "ЁжикЁжикЁжикЁжик"},
        {"\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d"
         "\u540d\u524d\u540d\u524d",
         "\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d"
         "\u540d\u524d"},
        {"\U0001F419\U0001F419", "\U0001F419\U0001F419"},
        // Cut where a space was inside: it does not end the name.
        {"abcdefghijklmno pq", "abcdefghijklmno"},
        // Broken UTF-8 and control characters are no part of a name.
        {"\xFF"
         "Ada\x80",
         "Ada"},
        {"Ad\x01"
         "a",
         "Ada"},
        {"\xED\xA0\x80"
         "x",
         "x"},
    };
    for (const Case& c : cases) {
        const std::string clean = PlayerNickname::Clean(c.raw);
        EXPECT_EQ(clean, c.clean) << c.raw;
        EXPECT_LE(PlayerNickname::CodePoints(clean), PlayerNickname::kMaxCodePoints);
    }
    // Each of these letters takes two bytes in UTF-8, so a byte count would give 8.
    EXPECT_EQ(PlayerNickname::CodePoints("Ёжик"), 4u);
}

class PlayerNicknameWorldTest : public testing::LeaderboardFixture {
protected:
    // Acts as a restart: the old world goes before the statics are reset, and the new one is built
    // over the same store, which outlives it.
    void Rebuild() {
        world.reset();
        ResetGameStatics();
        BuildLobby();
    }
    // Refers into the current world, so ask again after Rebuild instead of keeping the result.
    const std::string& profileKey() { return world->playerStorage.playerSaveKeyString; }
};

TEST_F(PlayerNicknameWorldTest, StoredBesideTheProfileAndRestoredAtTheNextStart) {
    BuildLobby();
    EXPECT_EQ(data().Nickname, "You");
    struct Case {
        const char* typed;
        const char* shown;
        bool stored;
    };
    // The blank entry follows two stored names on purpose: it has to remove the key as well as
    // bring the default back.
    const Case cases[] = {
        {"  Ёжик Морской ", "Ёжик Морской", true},
        {"The Kraken Of The Deep Blue", "The Kraken Of Th", true},
        {"   ", "You", false},
        {"\U0001F419 Octo", "\U0001F419 Octo", true},
    };
    for (const Case& c : cases) {
        world->nickname.Set(c.typed);
        EXPECT_EQ(data().Nickname, c.shown) << c.typed;
        EXPECT_EQ(store.Get(PlayerNickname::kKey).has_value(), c.stored) << c.typed;
        world->playerStorage.SavePlayer();
        EXPECT_EQ(store.Get(profileKey()).value_or("").find(c.shown), std::string::npos)
            << "the profile record stays as it is";
        Rebuild();
        EXPECT_EQ(data().Nickname, c.shown) << c.typed << ", after a restart";
        EXPECT_EQ(world->nickname.Name(), c.shown);
    }
    // Written straight to the store, past the cleaning in Set, so only the cleaning done on
    // loading can repair it.
    store.Set(PlayerNickname::kKey,
              "  \xFF"
              "Bad bytes ");
    Rebuild();
    EXPECT_EQ(data().Nickname, "Bad bytes") << "a stored name is read by the same rules";
}

TEST_F(PlayerNicknameWorldTest, ShownInTheTopListAndTheStandings) {
    store.Set(PlayerNickname::kKey, "Ёжик");
    PlayLevel();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    AddKraken("Shark", 4, 30);
    // Below the other kraken's level 4, which puts the player second, at index 1 of the list.
    data().Level = 1;
    Update();
    StepSeconds(0.4);
    const TopListController& top = *world->ui.topList;
    EXPECT_EQ(top.topItems[1].NickNameText->text, "Ёжик");
    // Renamed mid-level: the list shows it at once.
    world->nickname.Set("Octo");
    EXPECT_EQ(top.topItems[1].NickNameText->text, "Octo");

    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    Step();
    bool listed = false;
    // The pool may also hold idle items, so only a busy one counts as listed.
    for (const TopListItem* item : world->ui.resultPanel->topListLevelEnd->itemPool)
        listed |= item->IsBusy() && item->nicknameText->text == "Octo";
    EXPECT_TRUE(listed);
}

TEST_F(PlayerNicknameWorldTest, TypedInThePauseOverlay) {
    BuildLobby();
    PausePanelController& pause = *world->ui.pausePanel;
    // Clicks the middle of the button's rectangle on screen, so the press goes through the
    // interface input instead of calling the handler.
    const auto press = [&](engine::Button* b) {
        world->uiInput.Click(
            b->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect().center());
    };
    PausePanelController::TogglePauseAction.Raise();
    EXPECT_EQ(pause.nicknameText->text, "You");
    press(pause.nicknameField);
    ASSERT_TRUE(pause.IsTyping());
    EXPECT_EQ(pause.Draft(), "") << "the default is only a placeholder";
    pause.TypeText("Ёж");
    pause.TypeText("x");
    pause.EraseBack();
    pause.TypeText("ик");
    // The bar at the end is drawn by the field and is not part of the draft.
    EXPECT_EQ(pause.nicknameText->text, "Ёжик|");
    EXPECT_EQ(data().Nickname, "You") << "kept only when typing ends";
    // Only "Ёжик and a name " fits, sixteen code points with the last space. Two erasures take
    // that space and the "e", which leaves the name checked below.
    pause.TypeText(" and a name far too long for the field");
    EXPECT_EQ(PlayerNickname::CodePoints(pause.Draft()), 16u);
    pause.EraseBack();
    pause.EraseBack();
    pause.EndTyping();
    EXPECT_EQ(data().Nickname, "Ёжик and a nam");
    EXPECT_EQ(store.Get(PlayerNickname::kKey).value_or(""), "Ёжик and a nam");

    // Resuming keeps what is typed.
    press(pause.nicknameField);
    // Empties the field whatever it opened with, so the result depends only on what is typed next.
    while (!pause.Draft().empty())
        pause.EraseBack();
    pause.TypeText("  Octo");
    press(pause.resumeButton);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(data().Nickname, "Octo");
}

}  // namespace
}  // namespace game
