#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FunctionRef.h"

namespace engine {

// A fixed set of threads for the parts of a frame that split: a parallel-for over an index
// range cut into fixed chunks, the caller working beside the threads and returning once every
// chunk is done. Which thread runs a chunk varies; the chunks themselves do not, so work that
// writes only its own items' results is the same whatever the number of threads.
//
// Nothing is allocated per call, and a call takes no lock while threads are awake: they spin a
// little after each call, since a frame makes its calls close together, and only then sleep.
// Without threads (one thread asked, or a build without them) every chunk runs on the caller,
// in order. A chunk that throws: the other chunks still run, and the first exception caught is
// thrown again from For once all are done.
class WorkerPool {
public:
    // threads counts the caller: 1 starts none.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads at work on a call, the caller's included.
    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs body(begin, end) over [0, count) in chunks of `chunk` items (the last may be
    // shorter). Calls from inside a body run serially on that thread. One caller at a time.
    void For(size_t count, size_t chunk, FunctionRef<void(size_t, size_t)> body);

    // The machine's cores, at least 1 and at most cap.
    static int DefaultThreads(int cap);

    // How long a thread looks for the next call before it sleeps.
    static constexpr std::chrono::microseconds kSpin{50};

private:
    void Work();
    // Takes chunks of the call at work until none are left.
    void RunChunks();
    // Waits for a call newer than `seen` to open (or the pool to stop); returns its state.
    uint64_t AwaitCall(uint64_t seen);

    std::vector<std::thread> workers_;
    // The call at work, written by the caller before it opens the call; threads read it only
    // after joining an open call, and the caller changes it only once they all left.
    const FunctionRef<void(size_t, size_t)>* body_ = nullptr;
    size_t count_ = 0;
    size_t chunk_ = 1;
    size_t chunks_ = 0;
    // Twice the call's number, plus one while it is open: threads join only an open call.
    alignas(64) std::atomic<uint64_t> state_{0};
    alignas(64) std::atomic<size_t> next_{0};
    // Threads inside the call; the caller returns once the call is shut and none is left.
    alignas(64) std::atomic<int> active_{0};
    alignas(64) std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    // Sleep and the first exception only.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::exception_ptr failure_;
};

// The pool the game's frame splits on, sized by --threads; serial until set.
WorkerPool& Workers();
// Replaces it with one of that many threads (not while a For is running).
void SetWorkerThreads(int threads);

}  // namespace engine
