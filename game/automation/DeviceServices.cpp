#include "game/automation/DeviceServices.h"

#include "engine/services/AnalyticsSink.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "engine/services/StorageError.h"

namespace game {

DeviceServices DeviceServices::Open(const std::optional<std::filesystem::path>& dataDirOverride) {
    DeviceServices s;
    try {
        s.dataDirectory = engine::ResolveDataDirectory(dataDirOverride);
    } catch (const engine::StorageError& e) {
        // The default place failed: say that another can be chosen.
        if (dataDirOverride) throw;
        throw engine::StorageError(std::string(e.what()) + "; choose one with --data-dir DIR");
    }
    s.store = engine::SqliteKeyValueStore::Open(s.dataDirectory / "profile.db");
    s.analytics = engine::FileAnalyticsSink::Open(s.dataDirectory / "analytics.ndjson");
    s.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    return s;
}

}  // namespace game
