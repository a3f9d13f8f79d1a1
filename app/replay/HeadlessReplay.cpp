#include "app/replay/HeadlessReplay.h"

#include <fstream>
#include <memory>

#include "app/replay/PlayFrame.h"
#include "app/replay/Recording.h"
#include "engine/core/EventRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/Pilot.h"
#include "game/automation/QuitGame.h"
#include "game/automation/QuitSignals.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

int Run(const game::RunOptions& options, std::ostream& err) {
    const game::QuitSignals signals;
    const std::filesystem::path contentDir =
        options.contentDir.value_or(game::DefaultContentDirectory());
    const game::Content content = game::LoadContent(contentDir);
    const std::optional<Recording> replay =
        ReadPlayableRecording(*options.replayPath, contentDir, err);
    if (!replay) return 2;
    game::DeviceServices device = game::DeviceServices::Open(options.dataDir);

    std::ofstream traceFile;
    std::unique_ptr<game::Trace> trace;
    std::unique_ptr<game::TracingKeyValueStore> tracedStore;
    std::unique_ptr<game::TracingAnalyticsSink> tracedAnalytics;
    engine::Time clockBeforeScene;
    game::GameServices services{device.store.get(), device.analytics.get(), &device.vibrator,
                                device.urlOpener.get(), &err};
    if (options.tracePath) {
        traceFile.open(*options.tracePath, std::ios::trunc);
        if (!traceFile) {
            err << "error: cannot write the trace file " << options.tracePath->string() << "\n";
            return 2;
        }
        trace = std::make_unique<game::Trace>(traceFile, clockBeforeScene);
        tracedStore = std::make_unique<game::TracingKeyValueStore>(*device.store, *trace);
        tracedAnalytics = std::make_unique<game::TracingAnalyticsSink>(*device.analytics, *trace);
        services.store = tracedStore.get();
        services.analytics = tracedAnalytics.get();
        device.vibrator.SetBackend([t = trace.get()](long ms) { t->Vibrate(ms); });
    }

    // As in the window: the pilot goes after the world it steers.
    std::unique_ptr<game::LobbyPilot> pilot;
    auto world = std::make_unique<game::GameWorld>(content, services, replay->header.seed);
    world->playerStorage.now = RecordedCalendar(world->scene.time, replay->header.calendarStartMs);
    if (trace) {
        trace->SetClock(world->scene.time);
        engine::EventRegistry::SetObserver(trace.get());
        game::DebugLog::sink = trace.get();
    }
    if (replay->header.autoplay) {
        pilot = std::make_unique<game::LobbyPilot>(*world);
        game::AddPilot(*world).steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
    }
    {
        engine::EventSystem ui(world->scene);
        FramePlayer player(*world, ui, pilot.get());
        for (const FrameRecord& frame : replay->frames) {
            if (signals.Requested()) break;
            player.Play(frame);
        }
    }
    const int status = game::QuitGame(*world, *device.analytics, trace ? &traceFile : nullptr, err);
    world.reset();
    engine::EventRegistry::SetObserver(nullptr);
    game::DebugLog::sink = nullptr;
    return status;
}

}  // namespace

int RunReplayHeadless(const game::RunOptions& options, std::ostream& /*out*/, std::ostream& err) {
    return game::RunToExitStatus(err, [&] { return Run(options, err); });
}

}  // namespace app
