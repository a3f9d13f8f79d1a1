#include "engine/services/WriteBehindStore.h"

#include <utility>

#include "engine/services/StorageError.h"

namespace engine {

WriteBehindStore::WriteBehindStore(std::unique_ptr<KeyValueStore> inner, Mode mode)
    : inner_(std::move(inner)) {
    if (mode == Mode::Background) writer_ = std::thread([this] { WriteLoop(); });
}

WriteBehindStore::~WriteBehindStore() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard queue(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::optional<std::string> WriteBehindStore::Get(std::string_view key) const {
    {
        // A value handed over or under way is the newest: no need to wait for the disk.
        std::lock_guard queue(queueMutex_);
        if (const auto it = waiting_.find(key); it != waiting_.end()) return it->second;
        if (inFlight_ && inFlight_->first == key) return inFlight_->second;
    }
    std::lock_guard store(storeMutex_);
    return inner_->Get(key);
}

void WriteBehindStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard store(storeMutex_);
    {
        std::lock_guard queue(queueMutex_);
        if (const auto it = waiting_.find(key); it != waiting_.end()) waiting_.erase(it);
    }
    idle_.notify_all();
    inner_->Set(key, value);
    // Written through: the store holds the newest value, whatever an older write behind did.
    std::lock_guard queue(queueMutex_);
    failure_.reset();
}

void WriteBehindStore::Remove(std::string_view key) {
    std::lock_guard store(storeMutex_);
    {
        std::lock_guard queue(queueMutex_);
        if (const auto it = waiting_.find(key); it != waiting_.end()) waiting_.erase(it);
    }
    idle_.notify_all();
    inner_->Remove(key);
}

void WriteBehindStore::SetSoon(std::string_view key, std::string_view value) {
    if (!writer_.joinable()) {
        Set(key, value);
        return;
    }
    {
        std::lock_guard queue(queueMutex_);
        if (const auto it = waiting_.find(key); it != waiting_.end()) {
            it->second.assign(value);
        } else {
            waiting_.emplace(std::string(key), std::string(value));
        }
        if (failure_) {
            wake_.notify_one();
            ThrowFailure();
        }
    }
    wake_.notify_one();
}

void WriteBehindStore::Flush() {
    std::unique_lock queue(queueMutex_);
    idle_.wait(queue, [this] { return waiting_.empty() && !inFlight_; });
    if (failure_) ThrowFailure();
}

void WriteBehindStore::ThrowFailure() {
    const std::string message = std::move(*failure_);
    failure_.reset();
    throw StorageError(message);
}

void WriteBehindStore::WriteLoop() {
    for (;;) {
        {
            std::unique_lock queue(queueMutex_);
            wake_.wait(queue, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // stopping, and everything is written
        }
        std::lock_guard store(storeMutex_);
        {
            std::lock_guard queue(queueMutex_);
            // A Set of the caller may have taken the value's place meanwhile.
            if (waiting_.empty()) {
                idle_.notify_all();
                continue;
            }
            auto node = waiting_.extract(waiting_.begin());
            inFlight_.emplace(std::move(node.key()), std::move(node.mapped()));
        }
        std::optional<std::string> failed;
        try {
            // Only this thread changes inFlight_, and only under queueMutex_.
            inner_->Set(inFlight_->first, inFlight_->second);
        } catch (const StorageError& e) {
            failed = e.what();
        }
        {
            std::lock_guard queue(queueMutex_);
            inFlight_.reset();
            // The latest outcome is the one that counts: a later write that went through means
            // the store holds the newest value again (the profile is the one key written so).
            failure_ = std::move(failed);
        }
        idle_.notify_all();
    }
}

}  // namespace engine
