/*
 * Checks what an emit does when its handlers change the signal while it runs: those added wait for
 * the next emit, and those removed are skipped.
 */
#include "engine/core/Signal.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(SignalTest, EmitCallsTheHandlersConnectedWhenItBegan) {
    engine::Signal<int> signal;
    std::vector<int> calls;
    engine::Signal<int>::Id late = 0;
    const auto first = signal.Connect([&](int v) {
        calls.push_back(v);
        // Connected mid-emit: waits for the next emit, and its room never moves the running one.
        if (late == 0)
            for (int i = 0; i < 64; ++i)
                late = signal.Connect([&](int w) { calls.push_back(100 + w); });
    });
    const auto second = signal.Connect([&](int v) { calls.push_back(10 + v); });
    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));

    calls.clear();
    signal.Disconnect(first);
    signal.Disconnect(second);
    // Relies on ids rising by one with each Connect: 63 of the 64 late handlers go and the last
    // stays, so emitting 2 gives a single 102.
    for (engine::Signal<int>::Id id = second + 1; id < late; ++id)
        signal.Disconnect(id);
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<int>{102}));

    signal.Clear();
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, AHandlerDisconnectedDuringAnEmitIsNotCalledAgain) {
    engine::Signal<> signal;
    int later = 0;
    engine::Signal<>::Id second = 0;
    // Captures by reference, so at emit time it sees the id assigned on the next line.
    signal.Connect([&] { signal.Disconnect(second); });
    second = signal.Connect([&] { ++later; });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(signal.Empty());
}

}  // namespace
