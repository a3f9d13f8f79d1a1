#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"

namespace game {

// The services of a desktop run: the profile database and the analytics outbox in the data
// directory, a vibrator and a URL opener. Opening throws engine::StorageError with a message.
struct DeviceServices {
    std::filesystem::path dataDirectory;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::AnalyticsSink> analytics;
    engine::Vibrator vibrator;
    std::unique_ptr<engine::UrlOpener> urlOpener;

    static DeviceServices Open(const std::optional<std::filesystem::path>& dataDirOverride);
};

// Analytics must never stop play: the sink returned passes everything on to `inner`, and a
// failure to record (a full disk, an outbox on /dev/full) is one warning on `warnings`, after
// which the game goes on and the sink keeps trying.
std::unique_ptr<engine::AnalyticsSink> GuardAnalytics(std::unique_ptr<engine::AnalyticsSink> inner,
                                                      std::ostream& warnings);

}  // namespace game
