/*
 * Replays a recorded run from start to finish with no window. The recording is read and checked
 * first, then the device services are set up, then a world is built from the header's seed,
 * calendar and difficulty, and FramePlayer feeds it the frames one by one. Tracing and the
 * autopilot are optional and are attached before the first frame. The objects refer to one another
 * by raw pointer or reference, so the order they are made and torn down in matters.
 */
#include "app/replay/HeadlessReplay.h"

#include <fstream>
#include <memory>

#include "app/replay/PlayFrame.h"
#include "app/replay/Recording.h"
#include "app/replay/ReplayServices.h"
#include "engine/core/EventRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/OutputFiles.h"
#include "game/automation/Pilot.h"
#include "game/automation/QuitGame.h"
#include "game/automation/QuitSignals.h"
#include "game/automation/RunTrace.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

int Run(const game::RunOptions& options, std::ostream& err) {
    const game::QuitSignals signals;
    const std::filesystem::path contentDir =
        options.contentDir.value_or(game::DefaultContentDirectory());
    // Nothing is heard: the clips need their lengths only.
    const game::Content content = game::LoadContent(contentDir, {.soundSamples = false});
    // Needs replayPath to be set. Reading it before the device is opened means a bad recording
    // ends with status 2 while the profile is still untouched; the reason is already in err.
    const std::optional<Recording> replay =
        ReadPlayableRecording(*options.replayPath, contentDir, err);
    if (!replay) return 2;
    game::DeviceServices device = game::DeviceServices::Open(options.dataDir);
    if (const std::string problem = game::OutputFilesProblem(options, device.dataDirectory);
        !problem.empty()) {
        err << "error: " << problem << "\n";
        return 2;
    }
    device.analytics = game::GuardAnalytics(std::move(device.analytics), err);
    // Has to come before services is built, because services takes raw pointers out of device and
    // would not see a store replaced later.
    if (!options.intoProfile) PlayOnACopy(device, replay->header);

    game::RunTrace runTrace;
    game::Trace* trace = nullptr;
    engine::Time clockBeforeScene;
    game::GameServices services{device.store.get(), device.analytics.get(), &device.vibrator,
                                device.urlOpener.get(), &err};
    if (options.tracePath) {
        if (!runTrace.Open(*options.tracePath, device, services, clockBeforeScene, err)) return 2;
        trace = runTrace.trace.get();
        device.vibrator.SetBackend([t = trace](long ms) { t->Vibrate(ms); });
    }

    // As in the window: the pilot goes after the world it steers.
    std::unique_ptr<game::LobbyPilot> pilot;
    auto world = std::make_unique<game::GameWorld>(content, services, replay->header.seed);
    world->playerStorage.now = RecordedCalendar(world->scene.time, replay->header.calendarStartMs);
    world->difficulty.Use(replay->header.difficulty);
    if (trace) {
        trace->SetClock(world->scene.time);
        engine::EventRegistry::SetObserver(trace);
        game::DebugLog::sink = trace;
    }
    if (replay->header.autoplay) {
        pilot = std::make_unique<game::LobbyPilot>(*world);
        if (replay->header.buy) pilot->ShopForSkins();
        game::Pilot& autopilot = game::AddPilot(*world);
        autopilot.steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
        autopilot.reactionSeconds = static_cast<float>(replay->header.reaction);
    }
    {
        // Scoped so that the event system and the player, which refer to the world, are gone
        // before the world is.
        engine::EventSystem ui(world->scene);
        FramePlayer player(*world, ui, pilot.get());
        for (const FrameRecord& frame : replay->frames) {
            if (signals.Requested()) break;
            player.Play(frame);
        }
    }
    const int status =
        game::QuitGame(*world, *device.analytics, trace ? &runTrace.file : nullptr, err);
    // The observer and sink stay set while the world is torn down, then are cleared before
    // runTrace, which owns the trace, goes out of scope.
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
