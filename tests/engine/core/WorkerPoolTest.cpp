#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

// Every item of the range is handed out once, in the fixed chunks, whatever the threads.
TEST(WorkerPoolTest, EveryItemOnceInFixedChunks) {
    struct Case {
        size_t count;
        size_t chunk;
    };
    const Case cases[] = {
        {0, 4},     // nothing to do
        {1, 4},     // one item, fewer than the threads
        {3, 1},     // fewer items than threads
        {5, 0},     // a chunk of 0 means 1
        {64, 64},   // one whole chunk
        {1000, 7},  // a short last chunk
    };
    for (const int threads : {1, 2, 3, 8}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << threads << " threads, " << c.count << " items by " << c.chunk);
            const size_t chunk = c.chunk == 0 ? 1 : c.chunk;
            std::vector<std::atomic<int>> seen(c.count);
            std::atomic<int> badChunks{0};
            pool.For(c.count, c.chunk, [&](size_t begin, size_t end) {
                if (begin % chunk != 0 || end <= begin || end != std::min(begin + chunk, c.count)) {
                    ++badChunks;
                }
                for (size_t i = begin; i < end; ++i)
                    ++seen[i];
            });
            EXPECT_EQ(badChunks.load(), 0);
            for (size_t i = 0; i < c.count; ++i)
                ASSERT_EQ(seen[i].load(), 1) << "item " << i;
        }
    }
}

// A chunk that throws: the others still run, the caller gets the exception, the pool goes on.
TEST(WorkerPoolTest, AThrowingChunkReachesTheCallerAndThePoolGoesOn) {
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        WorkerPool pool(threads);
        std::atomic<int> ran{0};
        EXPECT_THROW(pool.For(40, 4,
                              [&](size_t begin, size_t) {
                                  ++ran;
                                  if (begin == 8) throw std::runtime_error("chunk 2");
                              }),
                     std::runtime_error);
        EXPECT_EQ(ran.load(), 10);
        std::atomic<size_t> sum{0};
        pool.For(100, 10, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                sum += i;
        });
        EXPECT_EQ(sum.load(), 4950u);
    }
}

// A For from inside a chunk runs on that thread instead of waiting for busy threads.
TEST(WorkerPoolTest, ANestedCallRunsOnItsThread) {
    WorkerPool pool(4);
    std::atomic<int> inner{0};
    pool.For(8, 1, [&](size_t, size_t) {
        pool.For(5, 2, [&](size_t begin, size_t end) { inner += static_cast<int>(end - begin); });
    });
    EXPECT_EQ(inner.load(), 40);
}

// Calls one after another, as frames make them: each finishes before the next starts.
TEST(WorkerPoolTest, CallsInARowEachFinishBeforeTheNext) {
    WorkerPool pool(3);
    std::vector<int> items(50, 0);
    for (int call = 1; call <= 500; ++call) {
        pool.For(items.size(), 3, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                ++items[i];
        });
        ASSERT_EQ(items.front(), call);
        ASSERT_EQ(items.back(), call);
    }
}

// Calls close together find the threads still looking, calls far apart find them asleep, and
// calls in between meet threads on their way to sleep: every call is done in full whichever
// it meets (a wake lost on the way to sleep would leave a call waiting for good).
TEST(WorkerPoolTest, ACallWakesThreadsWhetherTheyLookOrSleep) {
    using std::chrono::microseconds;
    const microseconds pauses[] = {microseconds(0), WorkerPool::kSpin / 2, WorkerPool::kSpin,
                                   WorkerPool::kSpin * 3};
    WorkerPool pool(4);
    std::vector<int> items(256, 0);
    int calls = 0;
    for (const microseconds pause : pauses) {
        SCOPED_TRACE(::testing::Message() << pause.count() << " us between calls");
        for (int call = 0; call < 40; ++call) {
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            std::atomic<int> threadsSeen{0};
            pool.For(items.size(), 8, [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i)
                    ++items[i];
                ++threadsSeen;
            });
            ++calls;
            ASSERT_EQ(threadsSeen.load(), 32);
            for (size_t i = 0; i < items.size(); ++i)
                ASSERT_EQ(items[i], calls) << "item " << i;
        }
    }
}

// Many threads racing for few chunks: no chunk is lost or run twice, and a thread that comes
// late to a call takes nothing of the next one's.
TEST(WorkerPoolTest, ThreadsComingLateTakeNothingOfTheNextCall) {
    WorkerPool pool(8);
    for (const size_t count : {2u, 3u, 9u, 17u}) {
        SCOPED_TRACE(::testing::Message() << count << " items");
        std::vector<std::atomic<int>> runs(count);
        for (int call = 1; call <= 2000; ++call) {
            pool.For(count, 1, [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i)
                    runs[i].fetch_add(1, std::memory_order_relaxed);
            });
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), call) << "item " << i << " after call " << call;
        }
    }
}

TEST(WorkerPoolTest, TheSharedPoolTakesTheThreadsAskedFor) {
    SetWorkerThreads(3);
    EXPECT_EQ(Workers().Threads(), 3);
    SetWorkerThreads(0);
    EXPECT_EQ(Workers().Threads(), 1);
    EXPECT_GE(WorkerPool::DefaultThreads(8), 1);
    EXPECT_LE(WorkerPool::DefaultThreads(8), 8);
    EXPECT_EQ(WorkerPool::DefaultThreads(1), 1);
}

}  // namespace
}  // namespace engine
