/*
 * Checks what a pool of two markers does when three bots need one at once: a pool that may not
 * grow leaves the third bot without, and one that may grow makes a third marker and keeps it. Both
 * tests start with MarkedOfThree, which builds the level, fills bots and runs the first frame, so
 * it has to come before anything else reads the pool. They then bring bots into view and step
 * again to see markers come free.
 */
#include "game/opponents/IndicatorObjectPool.h"

#include <gtest/gtest.h>

#include "game/opponents/ArrowObjectPool.h"
#include "tests/game/opponents/IndicatorFixture.h"

namespace game {
namespace {

using testing::IndicatorFixture;

class IndicatorObjectPoolTest : public IndicatorFixture {
protected:
    // Three bots out of view at once, over a pool made with two markers.
    int MarkedOfThree(bool willGrow) {
        // Set before BuildLevel, so that the pool is made with these settings: two markers, and
        // whether it may add more.
        content.ui.indicators.arrowPool = {2, willGrow};
        BuildLevel();
        EXPECT_EQ(world->ui.indicators.arrowPool->pooledObjects.size(), 2u);
        int marked = 0;
        for (int i = 0; i < 3; ++i) {
            Bot bot = AddBot(i);
            // The bots stand 100, 150 and 200 to the right at a depth of only 12, so none of them
            // is in view.
            Place(bot, FromCamera(12, 100 + 50.0f * static_cast<float>(i)));
            bots.push_back(bot);
        }
        Step();
        for (const Bot& b : bots)
            marked += b.target->indicator != nullptr;
        return marked;
    }
    std::vector<Bot> bots;
};

TEST_F(IndicatorObjectPoolTest, APoolThatMayNotGrowLeavesTheThirdBotUnmarked) {
    EXPECT_EQ(MarkedOfThree(false), 2);
    EXPECT_EQ(world->ui.indicators.arrowPool->pooledObjects.size(), 2u);
    EXPECT_EQ(bots[2].target->indicator, nullptr) << "markers go in list order";
    // A marker freed by a bot coming into view goes to the one left out.
    Place(bots[0], FromCamera(12, 0));
    Step();
    EXPECT_EQ(bots[0].target->indicator, nullptr);
    EXPECT_NE(bots[2].target->indicator, nullptr);
}

TEST_F(IndicatorObjectPoolTest, APoolThatMayGrowMakesOneMoreAndKeepsIt) {
    EXPECT_EQ(MarkedOfThree(true), 3);
    IndicatorObjectPool& pool = *world->ui.indicators.arrowPool;
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (Indicator* m : pool.pooledObjects)
        EXPECT_EQ(&m->gameObject().parent()->transform, &pool.transform()) << "under the pool";
    for (Bot& b : bots)
        Place(b, FromCamera(12, 0));
    Step();
    EXPECT_EQ(pool.pooledObjects.size(), 3u) << "pools never shrink";
    for (Indicator* m : pool.pooledObjects)
        EXPECT_FALSE(m->Active());
    // With every marker free the pool hands out the first in its list, so which marker a bot gets
    // is predictable.
    EXPECT_EQ(pool.GetPooledObject(), pool.pooledObjects.front()) << "the first free one";
}

}  // namespace
}  // namespace game
