/*
 * Tests the order and the bookkeeping of vibration calls. A call to Vibrate is recorded, then
 * passed to the observers and last to the backend, if one is set; the tests watch this through
 * lambdas that append to local vectors or count. Cancelling, removing the backend, the limit on
 * kept calls and negative durations are covered as well.
 */
#include "engine/services/Vibrator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(VibratorTest, RecordsEachCallThenTellsObserversThenTheBackend) {
    Vibrator vibrator;
    std::vector<std::string> seen;
    vibrator.Vibrate(30);  // no backend yet: only recorded
    vibrator.AddObserver([&](long ms) { seen.push_back("trace " + std::to_string(ms)); });
    // The backend reads calls() while it is being called, which shows that the current call is
    // already recorded: 50 is the second call and reports "after 2 recorded".
    vibrator.SetBackend([&](long ms) {
        seen.push_back("rumble " + std::to_string(ms) + " after " +
                       std::to_string(vibrator.calls().size()) + " recorded");
    });
    vibrator.Vibrate(50);
    // Zero is a valid duration and is recorded like the others.
    vibrator.Vibrate(0);

    EXPECT_EQ(vibrator.calls(), (std::vector<long>{30, 50, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"trace 50", "rumble 50 after 2 recorded", "trace 0",
                                              "rumble 0 after 3 recorded"}));
}

TEST(VibratorTest, CancelReachesTheBackendAsZeroWithoutCountingAsAVibration) {
    Vibrator vibrator;
    std::vector<long> backend;
    vibrator.SetBackend([&](long ms) { backend.push_back(ms); });
    vibrator.Vibrate(50);
    vibrator.Cancel();
    // The backend sees 0 just as it would for Vibrate(0), so only the records tell a cancel apart.
    EXPECT_EQ(vibrator.calls(), (std::vector<long>{50}));
    EXPECT_EQ(vibrator.cancels(), 1);
    EXPECT_EQ(backend, (std::vector<long>{50, 0}));
}

TEST(VibratorTest, RemovedBackendIsNoLongerCalled) {
    Vibrator vibrator;
    int calls = 0;
    vibrator.SetBackend([&](long) { ++calls; });
    vibrator.Vibrate(30);
    vibrator.SetBackend(nullptr);
    vibrator.Vibrate(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(vibrator.calls().size(), 2u);
}

TEST(VibratorTest, KeepsTheLatestCallsAndCountsThemAll) {
    Vibrator vibrator;
    // Ten calls too many, each with its own index as duration, so the values show which were
    // dropped: 0 to 9 go and 10 becomes the oldest.
    const long total = static_cast<long>(Vibrator::kKeptCalls) + 10;
    for (long i = 0; i < total; ++i)
        vibrator.Vibrate(i);
    const std::vector<long> kept = vibrator.calls();
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(kept.size(), Vibrator::kKeptCalls);
    EXPECT_EQ(kept.front(), 10);
    EXPECT_EQ(kept.back(), total - 1);
    // The count goes on past the limit and includes the ten dropped calls.
    EXPECT_EQ(vibrator.callCount(), static_cast<std::size_t>(total));
}

TEST(VibratorTest, NegativeDurationIsRejectedAndNotRecorded) {
    Vibrator vibrator;
    int calls = 0;
    vibrator.SetBackend([&](long) { ++calls; });
    // The check comes before the recording and the backend, so a rejected call leaves no trace in
    // either.
    EXPECT_THROW(vibrator.Vibrate(-5), std::invalid_argument);
    EXPECT_TRUE(vibrator.calls().empty());
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
