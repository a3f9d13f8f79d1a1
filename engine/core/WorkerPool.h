#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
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
// Nothing is allocated per call. Without threads (one thread asked, or a build without them)
// every chunk runs on the caller, in order. A chunk that throws: the other chunks still run,
// and the first exception caught is thrown again from For once all are done.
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
    // shorter). Calls from inside a body run serially on that thread.
    void For(size_t count, size_t chunk, FunctionRef<void(size_t, size_t)> body);

    // The machine's cores, at least 1 and at most cap.
    static int DefaultThreads(int cap);

private:
    void Work();
    // Takes chunks of the call at work until none are left.
    void RunChunks();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // The call at work, set under mutex_ before the threads wake; the next chunk is taken
    // without it.
    const FunctionRef<void(size_t, size_t)>* body_ = nullptr;
    size_t count_ = 0;
    size_t chunk_ = 1;
    std::atomic<size_t> next_{0};
    // Threads join a call only while it is open, and its caller waits for those that did.
    bool open_ = false;
    int active_ = 0;
    unsigned long generation_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

// The pool the game's frame splits on, sized by --threads; serial until set.
WorkerPool& Workers();
// Replaces it with one of that many threads (not while a For is running).
void SetWorkerThreads(int threads);

}  // namespace engine
