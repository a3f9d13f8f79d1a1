#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "engine/services/WriteBehindStore.h"

namespace game {

// The services of a desktop run: the profile database and the analytics outbox in the data
// directory, a vibrator and a URL opener. Opening throws engine::StorageError with a message:
// among others when another running game holds the data directory.
struct DeviceServices {
    using SaveMode = engine::WriteBehindStore::Mode;

    std::filesystem::path dataDirectory;
    // Held until the end of the run, after the store is closed: declared first, gone last.
    engine::DataDirectoryLock lock;
    // The profile database, behind a writer that keeps the saves of play off the frame.
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::AnalyticsSink> analytics;
    engine::Vibrator vibrator;
    std::unique_ptr<engine::UrlOpener> urlOpener;

    // `warnings` (std::cerr when null) hears of a damaged database kept aside.
    static DeviceServices Open(const std::optional<std::filesystem::path>& dataDirOverride,
                               SaveMode saves = SaveMode::Synchronous,
                               std::ostream* warnings = nullptr);
};

}  // namespace game
