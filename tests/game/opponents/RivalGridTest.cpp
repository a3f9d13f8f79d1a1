/*
 * Compares the krakens the rivals' grid reports with those found by walking the player and the
 * bots directly. One running level takes a series of changes, with a frame stepped after each, and
 * both layers are compared every time. The two sets hold addresses of the krakens' data, so a
 * missing, stale or misplaced kraken fails the row that caused it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/RivalGrid.h"
#include "game/player/PlayerController.h"
#include "tests/game/opponents/BotFixture.h"

namespace game {
namespace {

using testing::BotFixture;

class RivalGridTest : public BotFixture {
protected:
    // Everybody the grid holds in a layer, looked for across the whole floor.
    std::set<const KrakenData*> InGrid(LevelStage layer) {
        std::set<const KrakenData*> found;
        roster().RivalsGrid().KrakensNear(
            layer, glm::vec2(0.0f), 1e4f,
            [&](const RivalGrid::Kraken& k) { found.insert(k.data); });
        return found;
    }

    // What the grid should hold: the krakens alive and in play in that layer.
    std::set<const KrakenData*> Expected(LevelStage layer) {
        std::set<const KrakenData*> expected;
        const KrakenData& me = player().KrakenData();
        if (me.IsAlive && me.LevelStage == layer) expected.insert(&me);
        for (int i = 0; i < BotCount(); ++i) {
            const EnemyController& e = bot(static_cast<size_t>(i));
            const KrakenData& d = e.Data();
            // Being alive is not enough: a pooled bot's object is inactive, and the rows change
            // the two states separately.
            if (d.IsAlive && d.LevelStage == layer && e.gameObject().activeInHierarchy())
                expected.insert(&d);
        }
        return expected;
    }
};

TEST_F(RivalGridTest, ItHoldsEveryKrakenInPlayOfEachLayerIncludingBotsMadeAfterTheFirstLook) {
    BuildLobby(3);
    world->dependencyContainer.difficulty = Difficulty::Normal;
    StartLevelWithBots();
    // The rows use bots 0 to 3 by index, so a smaller lobby must stop the test here.
    ASSERT_GE(BotCount(), 4);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up: bot 0 is still at the surface and bot 1 still dead when the later rows
    // run.
    for (const Case& c : {
             Case{"as placed", [] {}},
             Case{"one risen to the surface",
                  [this] { bot(0).KrakenData().LevelStage = LevelStage::Up; }},
             Case{"one no longer alive", [this] { bot(1).KrakenData().IsAlive = false; }},
             Case{"one back in the pool", [this] { bot(2).Reserve(); }},
             Case{"one made by the pool after the first look",
                  [this] {
                      IEnemy* made = roster().CreateNewEnemy();
                      made->Release(0, &bot(3).transform(), nullptr);
                  }},
         }) {
        c.change();
        Step();
        for (const LevelStage layer : {LevelStage::Down, LevelStage::Up})
            EXPECT_EQ(InGrid(layer), Expected(layer)) << c.what;
    }
    // Equal sets could both lack the new bot, so it is looked up by itself; BotCount() is read
    // again to include it.
    EXPECT_EQ(InGrid(LevelStage::Down).count(&bot(static_cast<size_t>(BotCount() - 1)).Data()), 1u)
        << "the bot made last is seen";
}

}  // namespace
}  // namespace game
