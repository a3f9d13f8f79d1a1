/*
 * Gathers the records a run starts from and gives a device an in-memory store filled with them,
 * plus an in-memory analytics sink, in place of its own.
 */
#include "app/replay/ReplayServices.h"

#include <memory>

#include "engine/services/AnalyticsSink.h"
#include "game/profile/PlayerNickname.h"
#include "game/profile/PlayerStorage.h"

namespace app {

std::map<std::string, std::string> StartingProfile(const engine::KeyValueStore& store) {
    std::map<std::string, std::string> records;
    for (const std::string& key :
         {game::PlayerStorage().playerSaveKeyString, std::string(game::PlayerNickname::kKey)}) {
        // A key the store lacks is left out rather than kept empty.
        if (auto value = store.Get(key)) records[key] = std::move(*value);
    }
    return records;
}

void PlayOnACopy(game::DeviceServices& device, const RecordingHeader& header) {
    auto copy = std::make_unique<engine::MemoryKeyValueStore>();
    // Taken before device.store is replaced below, since the fallback reads the old store.
    const auto records = header.profile ? *header.profile : StartingProfile(*device.store);
    for (const auto& [key, value] : records)
        copy->Set(key, value);
    device.store = std::move(copy);
    device.analytics = std::make_unique<engine::MemoryAnalyticsSink>();
}

}  // namespace app
