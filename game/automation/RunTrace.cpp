/*
 * Opens the trace file, then wraps the device's store and analytics in tracing versions and points
 * the game's services at them.
 */
#include "game/automation/RunTrace.h"

namespace game {

bool RunTrace::Open(const std::filesystem::path& path, DeviceServices& device,
                    GameServices& services, const engine::Time& clock, std::ostream& err) {
    file.open(path, std::ios::trunc);
    if (!file) {
        err << "error: cannot write the trace file " << path.string() << "\n";
        return false;
    }
    trace = std::make_unique<Trace>(file, clock);
    store = std::make_unique<TracingKeyValueStore>(*device.store, *trace);
    analytics = std::make_unique<TracingAnalyticsSink>(*device.analytics, *trace);
    // The services get raw pointers to objects this struct owns, so it must outlive their use.
    services.store = store.get();
    services.analytics = analytics.get();
    return true;
}

}  // namespace game
