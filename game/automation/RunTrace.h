#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/core/Time.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/Trace.h"
#include "game/scene/GameWorld.h"

namespace game {

// A run's trace wrapped round its device services: the file, the trace, and the tracing store and
// analytics the game's services then go through. The file is declared first so it is closed last.
struct RunTrace {
    std::ofstream file;
    std::unique_ptr<Trace> trace;
    std::unique_ptr<TracingKeyValueStore> store;
    std::unique_ptr<TracingAnalyticsSink> analytics;

    // Opens `path` and routes the services' store and analytics through the trace; false, with a
    // message on err, when the file cannot be written. Where vibrations go is the caller's choice.
    bool Open(const std::filesystem::path& path, DeviceServices& device, GameServices& services,
              const engine::Time& clock, std::ostream& err);
};

}  // namespace game
