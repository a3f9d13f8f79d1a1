#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/StorageError.h"

namespace engine {

// A persistent map of strings to strings. Implementations throw StorageError when the backing
// storage fails; a missing key is not an error.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Inserts or overwrites. When it returns, the write is durable.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    // Removing a key that is not there does nothing.
    virtual void Remove(std::string_view key) = 0;

    // Inserts or overwrites without waiting for the disk where the store can write elsewhere
    // than on the caller's thread; a later SetSoon of the same key replaces a value not yet
    // written. Get sees the value at once. Throws the StorageError of an earlier such write
    // that failed (once), and queues this one all the same. A store that cannot defer writes
    // writes at once.
    virtual void SetSoon(std::string_view key, std::string_view value) { Set(key, value); }
    // Waits until every SetSoon has been written; throws the StorageError of one that failed
    // and was not reported yet.
    virtual void Flush() {}

    bool Has(std::string_view key) const { return Get(key).has_value(); }
};

// Keeps everything in memory; for tests and runs that must leave no files behind.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
