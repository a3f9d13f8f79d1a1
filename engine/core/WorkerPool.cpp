#include "engine/core/WorkerPool.h"

#include <algorithm>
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
        stopping_ = true;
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
    const size_t chunks = (count_ + chunk_ - 1) / chunk_;
    for (;;) {
        const size_t c = next_.fetch_add(1, std::memory_order_relaxed);
        if (c >= chunks) return;
        const size_t begin = c * chunk_;
        try {
            (*body_)(begin, std::min(begin + chunk_, count_));
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
}

void WorkerPool::Work() {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        ++active_;
        lock.unlock();
        RunChunks();
        lock.lock();
        if (--active_ == 0) done_.notify_one();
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
    {
        std::lock_guard lock(mutex_);
        body_ = &body;
        count_ = count;
        chunk_ = chunk;
        next_.store(0, std::memory_order_relaxed);
        failure_ = nullptr;
        open_ = true;
        ++generation_;
    }
    wake_.notify_all();
    RunChunks();
    std::exception_ptr failure;
    {
        std::unique_lock lock(mutex_);
        // Every chunk is taken; no thread joins late, and those at work finish theirs.
        open_ = false;
        done_.wait(lock, [&] { return active_ == 0; });
        body_ = nullptr;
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
