#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace engine {

namespace {

// Emscripten without pthreads has the headers but no threads to start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// Set while a thread runs a chunk: a For from inside one runs serially instead of waiting on
// threads that may all be busy with its caller.
thread_local bool inChunk = false;

struct ChunkScope {
    ChunkScope() { inChunk = true; }
    ~ChunkScope() { inChunk = false; }
};

// A spinning thread's breath: it leaves the core's other thread and the bus alone.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

bool Open(uint64_t state) {
    return (state & 1) != 0;
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
    const int extra = kHasThreads ? std::max(threads, 1) - 1 : 0;
    workers_.reserve(static_cast<size_t>(extra));
    for (int i = 0; i < extra; ++i)
        workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

int WorkerPool::DefaultThreads(int cap) {
    if (!kHasThreads) return 1;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(cap, 1));
}

void WorkerPool::RunChunks() {
    const ChunkScope scope;
    for (;;) {
        const size_t c = next_.fetch_add(1, std::memory_order_relaxed);
        if (c >= chunks_) return;
        const size_t begin = c * chunk_;
        try {
            (*body_)(begin, std::min(begin + chunk_, count_));
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
}

uint64_t WorkerPool::AwaitCall(uint64_t seen) {
    const auto fresh = [&](uint64_t s) { return Open(s) && s != seen; };
    // Checking the clock costs more than a look at the state: look a while between checks.
    const auto until = std::chrono::steady_clock::now() + kSpin;
    do {
        for (int i = 0; i < 64; ++i) {
            const uint64_t s = state_.load();
            if (fresh(s) || stopping_.load(std::memory_order_relaxed)) return s;
            Relax();
        }
    } while (std::chrono::steady_clock::now() < until);
    std::unique_lock lock(mutex_);
    // Counted before the last look: a caller that opens a call after it sees the sleeper.
    sleepers_.fetch_add(1);
    uint64_t s = 0;
    wake_.wait(lock, [&] {
        s = state_.load();
        return fresh(s) || stopping_.load();
    });
    sleepers_.fetch_sub(1);
    return s;
}

void WorkerPool::Work() {
    uint64_t seen = 0;
    for (;;) {
        const uint64_t s = AwaitCall(seen);
        if (stopping_.load()) return;
        seen = s;
        active_.fetch_add(1);
        // Joined only if the call is still the one seen open: the caller, once it shut the
        // call, waits for every thread that counted itself in before that.
        if (state_.load() == s) RunChunks();
        active_.fetch_sub(1, std::memory_order_release);
    }
}

void WorkerPool::For(size_t count, size_t chunk, FunctionRef<void(size_t, size_t)> body) {
    if (count == 0) return;
    chunk = std::max<size_t>(chunk, 1);
    if (workers_.empty() || inChunk || count <= chunk) {
        // The same chunks in order on this thread, with the same rule for an exception.
        std::exception_ptr failure;
        for (size_t begin = 0; begin < count; begin += chunk) {
            try {
                body(begin, std::min(begin + chunk, count));
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        return;
    }
    body_ = &body;
    count_ = count;
    chunk_ = chunk;
    chunks_ = (count + chunk - 1) / chunk;
    next_.store(0, std::memory_order_relaxed);
    // The last call is shut (even): this one opens at the next odd state and shuts after it.
    const uint64_t open = state_.load(std::memory_order_relaxed) + 1;
    state_.store(open);
    if (sleepers_.load() > 0) {
        // Under the lock: a thread between its last look and its sleep is not missed.
        { const std::lock_guard lock(mutex_); }
        wake_.notify_all();
    }
    RunChunks();
    // Every chunk is taken: no thread joins now, and those inside finish theirs.
    state_.store(open + 1);
    // A thread put off its core mid-chunk is waited for without taking the core from it.
    for (int spins = 0; active_.load(std::memory_order_acquire) != 0; ++spins) {
        if (spins < 4096)
            Relax();
        else
            std::this_thread::yield();
    }
    body_ = nullptr;
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = std::move(failure_);
        failure_ = nullptr;
    }
    if (failure) std::rethrow_exception(failure);
}

namespace {

std::unique_ptr<WorkerPool>& Shared() {
    static std::unique_ptr<WorkerPool> pool = std::make_unique<WorkerPool>(1);
    return pool;
}

}  // namespace

WorkerPool& Workers() {
    return *Shared();
}

void SetWorkerThreads(int threads) {
    std::unique_ptr<WorkerPool>& pool = Shared();
    if (pool->Threads() == std::max(threads, 1)) return;
    pool.reset();
    pool = std::make_unique<WorkerPool>(threads);
}

}  // namespace engine
