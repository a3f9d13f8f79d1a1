/*
 * Opens the services of a run in one call. The data directory is resolved first because the
 * profile database and the analytics file are both placed inside it.
 */
#include "game/automation/DeviceServices.h"

#include "engine/services/AnalyticsSink.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/SqliteKeyValueStore.h"

namespace game {

DeviceServices DeviceServices::Open(const std::optional<std::filesystem::path>& dataDirOverride) {
    DeviceServices s;
    s.dataDirectory = engine::ResolveDataDirectory(dataDirOverride);
    s.store = engine::SqliteKeyValueStore::Open(s.dataDirectory / "profile.db");
    s.analytics = engine::FileAnalyticsSink::Open(s.dataDirectory / "analytics.ndjson");
    s.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    return s;
}

}  // namespace game
