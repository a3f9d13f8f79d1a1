#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/KeyValueStore.h"

namespace app {

// The profile's key-value store in the browser's localStorage, each key under the game's prefix.
// localStorage is synchronous, so a Set that returns has been handed to the browser's own
// storage, as the interface asks; a refused write (storage full or turned off) throws
// StorageError with the browser's reason.
class WebStore : public engine::KeyValueStore {
public:
    // Throws StorageError when the page may not use localStorage at all.
    WebStore();
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};

}  // namespace app
