/*
 * Checks a callable wrapper whose capacity for captured state is part of its type. Tests assign
 * lambdas, function pointers and member pointers, then copy, move, reset and call the wrappers. A
 * counting lambda and a shared pointer's use count show when captured state is copied, handed over
 * or destroyed.
 */
#include "engine/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace engine {
namespace {

int Twice(int x) {
    return 2 * x;
}

TEST(InplaceFunctionTest, CallsLambdasFunctionPointersAndMembers) {
    int base = 10;
    InplaceFunction<int(int)> add = [&base](int x) { return base + x; };
    InplaceFunction<int(int)> twice = &Twice;
    struct Counter {
        int n = 0;
        int Bump(int by) { return n += by; }
    } counter;
    InplaceFunction<int(Counter&, int)> bump = &Counter::Bump;
    EXPECT_EQ(add(5), 15);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(bump(counter, 3), 3);
    base = 20;
    EXPECT_EQ(add(5), 25) << "captured by reference";
}

TEST(InplaceFunctionTest, EmptyAndNullTargetsDoNothing) {
    InplaceFunction<int()> none;
    int (*null)() = nullptr;
    InplaceFunction<int()> fromNull = null;
    InplaceFunction<void()> noop = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(fromNull);
    EXPECT_TRUE(none == nullptr);
    // Calling an empty wrapper returns a zero value, where std::function would throw.
    EXPECT_EQ(none(), 0);
    noop();  // returns without effect
}

TEST(InplaceFunctionTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    InplaceFunction<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    // The copy takes n = 1 and counts on alone; the later move carries n = 2 over, hence 3.
    InplaceFunction<int()> copy = counter;
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(counter(), 2) << "the copy has its own state";
    InplaceFunction<int()> moved = std::move(counter);
    EXPECT_FALSE(counter);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved(), 3);
    copy = moved;
    EXPECT_EQ(copy(), 4);
    copy = nullptr;
    EXPECT_FALSE(copy);
}

TEST(InplaceFunctionTest, DestroysItsCaptureExactlyOnce) {
    auto token = std::make_shared<int>(1);
    {
        InplaceFunction<int()> f = [token] { return *token; };
        InplaceFunction<int()> g = f;
        EXPECT_EQ(token.use_count(), 3);
        InplaceFunction<int()> h = std::move(g);
        // Still token, f and h: the move must not leave a second live capture in g.
        EXPECT_EQ(token.use_count(), 3);
        h = [] { return 0; };
        EXPECT_EQ(token.use_count(), 2);
        f.Reset();
        EXPECT_EQ(token.use_count(), 1);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(InplaceFunctionTest, HoldsFortyEightBytesOfCaptureAndLargerCapacities) {
    // Fills the 48 bytes exactly; reading the last one back shows that the capture was stored to
    // its end.
    std::array<char, 48> bytes{};
    bytes[47] = 'z';
    InplaceFunction<char()> small = [bytes] { return bytes[47]; };
    std::string text(100, 'q');
    // The string's 100 characters live on the heap, so only the string object and the array count
    // against the 96 bytes.
    InplaceFunction<size_t(), 96> wide = [text, bytes] { return text.size() + bytes.size(); };
    EXPECT_EQ(small(), 'z');
    EXPECT_EQ(wide(), 148u);
}

}  // namespace
}  // namespace engine
