#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/services/KeyValueStore.h"

namespace engine {

// Puts a store's slow writes (a durable SQLite commit waits for the disk) off the caller's
// thread. SetSoon hands the value to one writer thread and returns; while a write is under way,
// newer values of a key replace older waiting ones, so a burst of saves costs one write. Set
// and Remove still write before they return, and stay ordered with the waiting values: a Set
// drops a waiting value of its key, and never races one being written.
//
// Synchronous mode starts no thread and writes SetSoon at once: for runs that must be a pure
// function of their input, and for platforms without threads.
//
// The destructor writes what is still waiting and joins the thread; call Flush first to hear
// of a failure.
class WriteBehindStore : public KeyValueStore {
public:
    enum class Mode { Background, Synchronous };

    WriteBehindStore(std::unique_ptr<KeyValueStore> inner, Mode mode);
    ~WriteBehindStore() override;
    WriteBehindStore(const WriteBehindStore&) = delete;
    WriteBehindStore& operator=(const WriteBehindStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    void SetSoon(std::string_view key, std::string_view value) override;
    void Flush() override;

    KeyValueStore& inner() { return *inner_; }

private:
    void WriteLoop();
    void ThrowFailure();  // with queueMutex_ held

    std::unique_ptr<KeyValueStore> inner_;
    // Held while the inner store is used: by the writer for the whole of one write, by the
    // caller's Get, Set and Remove. Taken before queueMutex_ whenever both are held.
    mutable std::mutex storeMutex_;
    mutable std::mutex queueMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, std::string, std::less<>> waiting_;
    // The value the writer is writing, readable meanwhile.
    std::optional<std::pair<std::string, std::string>> inFlight_;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread writer_;
};

}  // namespace engine
