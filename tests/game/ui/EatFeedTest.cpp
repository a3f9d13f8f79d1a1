/*
 * Checks the HUD's feed of who ate whom and the coin text that rises from the player's kraken. The
 * tests emit KrakenSignals by hand instead of playing out a meal, then read the texts, colors and
 * positions the feed sets. PlayOnHud has to run first, as it starts the level and shows the Game
 * panel.
 */
#include "game/ui/EatFeed.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/KrakenSignals.h"
#include "game/ui/UIController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace game {
namespace {

using testing::StandInKraken;

// The HUD as built, fed by the kraken signals as the rules raise them.
class EatFeedTest : public testing::LeaderboardFixture {
protected:
    EatFeed& feed() { return *world->ui.eatFeed; }
    const std::string& line(int i) { return feed().lines[static_cast<size_t>(i)]->text; }
    float alpha(int i) { return feed().lines[static_cast<size_t>(i)]->color.w; }
    void PlayOnHud() {
        PlayLevel();
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        // Input and camera get the same size, so projected points and the UI's PixelPosition can
        // be compared in the same pixels.
        world->uiInput.SetScreenSize({540, 960});
        world->ui.mainCamera->pixelWidth = 540;
        world->ui.mainCamera->pixelHeight = 960;
        Step();
    }
};

TEST_F(EatFeedTest, EatsThatMatterAreToldNewestFirstAndFadeAway) {
    PlayOnHud();
    KrakenData& octo = *AddKraken("Mr_Octo", 3).data;
    KrakenData& eel = *AddKraken("Eel", 1).data;
    const struct {
        const char* what;
        KrakenAte meal;
        std::string said;  // empty: not told
    } meals[] = {
        {"a prop", {&data(), MealKind::Prop, nullptr, {}, 0}, ""},
        {"the player eats a bot", {&data(), MealKind::Kraken, &eel, {}, 150}, "You ate Eel +150"},
        {"a bot eats a bot", {&octo, MealKind::Kraken, &eel, {}, 0}, "Mr_Octo ate Eel"},
        {"the player eats a boss",
         {&data(), MealKind::Boss, nullptr, "Zombie Killer", 250},
         "You ate Zombie Killer +250"},
    };
    // Mirrors the expected feed, newest first. After the last meal it holds the boss, then the
    // bot's eat, then "You ate Eel +150"; a meal with nothing to say leaves it as it was.
    std::vector<std::string> told;
    for (const auto& m : meals) {
        KrakenSignals::Ate.Emit(m.meal);
        if (!m.said.empty()) told.insert(told.begin(), m.said);
        for (size_t i = 0; i < told.size() && i < feed().lines.size(); ++i)
            EXPECT_EQ(line(static_cast<int>(i)), told[i]) << m.what;
        Step();
    }
    EXPECT_EQ(feed().lines[0]->color, feed().playerColor) << "the player's own eat stands out";
    EXPECT_FLOAT_EQ(alpha(1), feed().othersColor.w);
    StepSeconds(feed().showSeconds + 0.1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(alpha(i), 0.0f) << "faded, line " << i;
}

TEST_F(EatFeedTest, ABotEatingThePlayerIsTheLastWord) {
    PlayOnHud();
    KrakenData& shark = *AddKraken("Shark", 8).data;
    // The dead kraken goes first and its eater second, the reverse of the order in the text.
    KrakenSignals::Died.Emit(&data(), &shark);
    EXPECT_EQ(line(0), "Shark ate You");
}

TEST_F(EatFeedTest, CoinsEarnedRiseFromTheKraken) {
    PlayOnHud();
    KrakenData& eel = *AddKraken("Eel", 1).data;
    // Projected before the meal is emitted, as the starting point the text is measured against.
    const glm::vec3 kraken = world->ui.mainCamera->WorldToScreenPoint(
        world->level.playerController->transform().position());
    KrakenSignals::Ate.Emit({&data(), MealKind::Kraken, &eel, {}, 150});
    engine::Text& rise = *feed().coinsRise;
    const engine::RectTransform& rect = *rise.rectTransform();
    ASSERT_TRUE(rise.gameObject().activeInHierarchy());
    EXPECT_EQ(rise.text, "+150");
    EXPECT_NEAR(glm::distance(rect.PixelPosition(), glm::vec2(kraken)), 0.0f, 1.0f);
    // At 0.5 s the text is still under way; the further 0.7 s brings it to 1.2 s, by when its
    // object is switched off.
    StepSeconds(0.5);
    EXPECT_GT(rect.PixelPosition().y, kraken.y + 10) << "rising";
    EXPECT_LT(rise.color.w, 1.0f) << "fading";
    StepSeconds(0.7);
    EXPECT_FALSE(rise.gameObject().activeInHierarchy());

    KrakenSignals::Ate.Emit({&eel, MealKind::Kraken, &data(), {}, 0});
    EXPECT_FALSE(rise.gameObject().activeInHierarchy()) << "a bot's meal earns the player nothing";
}

TEST_F(EatFeedTest, ANewLevelStartsWithAnEmptyFeed) {
    PlayOnHud();
    KrakenData& eel = *AddKraken("Eel", 1).data;
    KrakenSignals::Ate.Emit({&data(), MealKind::Kraken, &eel, {}, 150});
    // No step follows, so the lines have to be emptied while the action is raised, not on a later
    // frame.
    GameManager::LevelStartAction.Raise();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line(i), "");
}

}  // namespace
}  // namespace game
