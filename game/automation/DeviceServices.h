#pragma once

#include <filesystem>
#include <memory>
#include <optional>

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

}  // namespace game
