#include "game/automation/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/EventRegistry.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/LevelReport.h"
#include "game/automation/LevelStats.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/OutputFiles.h"
#include "game/automation/Pilot.h"
#include "game/automation/QuitGame.h"
#include "game/automation/QuitSignals.h"
#include "game/automation/RunTrace.h"
#include "game/automation/SimulatedClock.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/profile/DifficultySetting.h"
#include "game/profile/PlayerNickname.h"
#include "game/scene/GameWorld.h"

namespace game {

namespace {

// Default limit of a headless run, so that a run nobody steers still ends.
constexpr double kDefaultMaxSeconds = 300;
// With --levels, the default limit is this much besides each level's own length: the splash,
// the lobby, the result panel and a pilot's slowest way through them take far less.
constexpr double kSecondsAroundALevel = 300;

// The world of a run that ends its process: torn down (QuitGame) but not freed.
GameWorld* leftToExit = nullptr;

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // From the start: a signal while the content loads quits before anything was played.
    const QuitSignals signals;
    // Nothing is heard: the clips need their lengths only.
    const Content content = LoadContent(options.contentDir.value_or(DefaultContentDirectory()),
                                        {.soundSamples = false});
    // Saves are written before the frame goes on: a run stays a function of its input, and a
    // level's line is printed only once its coins are on the disk.
    DeviceServices device =
        DeviceServices::Open(options.dataDir, DeviceServices::SaveMode::Synchronous, &err);
    if (const std::string problem = OutputFilesProblem(options, device.dataDirectory);
        !problem.empty()) {
        err << "error: " << problem << "\n";
        return 2;
    }
    device.analytics = GuardAnalytics(std::move(device.analytics), err);
    if (options.nickname) PlayerNickname::Store(*device.store, *options.nickname, err);
    if (options.difficulty) DifficultySetting::Store(*device.store, *options.difficulty, err);

    RunTrace runTrace;
    Trace* trace = nullptr;
    engine::Time clockBeforeScene;
    GameServices services{device.store.get(), device.analytics.get(), &device.vibrator,
                          device.urlOpener.get(), &err};
    if (options.tracePath) {
        if (!runTrace.Open(*options.tracePath, device, services, clockBeforeScene, err)) return 2;
        trace = runTrace.trace.get();
        device.vibrator.SetBackend([t = trace](long ms) { t->Vibrate(ms); });
    }

    // The pilot is made before the world and goes after it: the world's teardown still steers
    // through it.
    std::unique_ptr<LobbyPilot> pilot;
    auto world = std::make_unique<GameWorld>(content, services, options.seed);
    world->playerStorage.now = SimulatedClock(world->scene.time);
    if (trace) {
        trace->SetClock(world->scene.time);
        engine::EventRegistry::SetObserver(trace);
    }
    // The tally of each level listens first and hands every debug line on to the trace.
    LevelStats stats(*world, trace);
    DebugLog::sink = &stats;
    LevelReport report(*world, stats, out);
    // The pilot plays through the screens: it taps the lobby and steers with a finger on the
    // HUD's joystick.
    if (options.autoplay) {
        pilot = std::make_unique<LobbyPilot>(*world);
        if (options.buy) pilot->ShopForSkins();
        Pilot& player = AddPilot(*world);
        player.steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
        player.reactionSeconds = static_cast<float>(options.reaction);
    }

    const double levelSeconds = content.gameStorage.GameParameters().SessionDuration();
    const double maxSeconds = options.maxSeconds.value_or(
        options.levels ? *options.levels * (levelSeconds + kSecondsAroundALevel)
                       : kDefaultMaxSeconds);
    while (world->scene.time.timeAsDouble() + engine::kClockTolerance < maxSeconds &&
           !signals.Requested()) {
        if (options.levels && report.finished() >= *options.levels) break;
        if (pilot) pilot->Tick();
        world->scene.Step(options.dt);
        report.Flush();
    }
    report.Print();
    if (options.levels && report.finished() < *options.levels && !signals.Requested()) {
        err << "warning: the time limit of " << maxSeconds << " s ended the run after "
            << report.finished() << " of " << *options.levels << " levels\n";
    }
    DebugLog::sink = trace;
    const int status = QuitGame(*world, *device.analytics, trace ? &runTrace.file : nullptr, err);
    if (options.processEndsAfter) {
        // Still reachable, so a leak checker does not count it.
        leftToExit = world.release();
    }
    world.reset();
    engine::EventRegistry::SetObserver(nullptr);
    DebugLog::sink = nullptr;
    return status;
}

}  // namespace

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    return RunToExitStatus(err, [&] { return Run(options, out, err); });
}

}  // namespace game
