/*
 * Keeps the entries in an ordered map, where a missing key is an ordinary result for reads and
 * removals.
 */
#include "engine/services/KeyValueStore.h"

namespace engine {

std::optional<std::string> MemoryKeyValueStore::Get(std::string_view key) const {
    // The map's transparent comparator lets the view be looked up without building a string.
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.assign(value);
    } else {
        entries_.emplace(std::string(key), std::string(value));
    }
}

void MemoryKeyValueStore::Remove(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

}  // namespace engine
