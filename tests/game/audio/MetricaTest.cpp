/*
 * Checks that level events reach the analytics sink with their keys in a fixed order and their
 * numbers turned into strings, and that the vibration switch stops new vibrations but lets a
 * cancel through. Both subjects are used through static members, so the fixture lends them its own
 * sink and vibrator by pointer, and the tests read back what those two recorded.
 */
#include "game/audio/Metrica.h"

#include <gtest/gtest.h>

#include "game/audio/VibrationController.h"
#include "game/scene/GameWorld.h"

namespace game {
namespace {

class MetricaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        Metrica::sink = &sink;
        VibrationController::vibrator = &vibrator;
    }
    void TearDown() override { ResetGameStatics(); }
    engine::MemoryAnalyticsSink sink;
    engine::Vibrator vibrator;
};

TEST_F(MetricaTest, EventsCarryTheirKeysInOrderAsStringsAndAreSentAtOnce) {
    Metrica::StartLevelEvent(12);
    Metrica::EndLevelEvent(3, LevelResult::Win, 95);
    Metrica::EndLevelEvent(-2, LevelResult::Lose, 0);
    // The level number 7 fills both level_number and level_name, and the loop 1 moves behind the
    // result and the time.
    Metrica::SkipLevelEvent(7, 2, 1, LevelResult::Lose, 30, 55, LevelType::bonus);
    ASSERT_EQ(sink.events.size(), 4u);
    // Four sends for four events: each goes out by itself and none waits for a batch.
    EXPECT_EQ(sink.sends, 4);
    EXPECT_EQ(sink.events[0].name, "level_start");
    EXPECT_EQ(sink.events[0].params, (engine::AnalyticsParams{{"level_number", "12"}}));
    EXPECT_EQ(sink.events[1].params,
              (engine::AnalyticsParams{{"level_number", "3"}, {"result", "win"}, {"time", "95"}}));
    EXPECT_EQ(sink.events[2].params,
              (engine::AnalyticsParams{{"level_number", "-2"}, {"result", "lose"}, {"time", "0"}}));
    EXPECT_EQ(sink.events[3].name, "level_skipped");
    EXPECT_EQ(sink.events[3].params, (engine::AnalyticsParams{{"level_number", "7"},
                                                              {"level_name", "7"},
                                                              {"level_count", "2"},
                                                              {"result", "lose"},
                                                              {"time", "30"},
                                                              {"level_loop", "1"},
                                                              {"progress", "55"},
                                                              {"level_type", "bonus"}}));
}

TEST_F(MetricaTest, TheVibrationSwitchGatesVibratingButNotCancelling) {
    VibrationController::Vibrate(50);
    VibrationController::CanVibration = false;
    VibrationController::Vibrate(30);
    // The pattern overload obeys the same switch, so calls() keeps just the 50 from before it went
    // off.
    VibrationController::Vibrate({0, 20, 10, 40}, -1);
    VibrationController::Cancel();
    EXPECT_EQ(vibrator.calls(), (std::vector<long>{50}));
    EXPECT_EQ(vibrator.cancels(), 1);
}

}  // namespace
}  // namespace game
