#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>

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

// Analytics must never stop play: the sink returned passes everything on to `inner`, and a
// failure to record (a full disk, an outbox on /dev/full) is one warning on `warnings`, after
// which the game goes on and the sink keeps trying.
std::unique_ptr<engine::AnalyticsSink> GuardAnalytics(std::unique_ptr<engine::AnalyticsSink> inner,
                                                      std::ostream& warnings);

}  // namespace game
