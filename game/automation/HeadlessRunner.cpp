#include "game/automation/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/EventRegistry.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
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
#include "game/profile/PlayerNickname.h"
#include "game/scene/GameWorld.h"

namespace game {

namespace {

// Default limit of a headless run, so that a run nobody steers still ends.
constexpr double kDefaultMaxSeconds = 300;
// With --levels, the default limit is this much besides each level's own length: the splash,
// the lobby, the result panel and a pilot's slowest way through them take far less.
constexpr double kSecondsAroundALevel = 300;

// Notes each level's end; a level counts once however often its finish is raised. Its line is
// printed once the result screen has credited the level's coins to the profile (the coin flight
// has landed), or at the latest when the next level starts or the run ends.
class LevelReport {
public:
    LevelReport(GameWorld& world, const LevelStats& stats, std::ostream& out)
        : world_(world), stats_(stats), out_(out) {
        GameManager::LevelStartAction.Add(this, &LevelReport::OnStart);
        GameManager::LevelFinishAction.Add(this, &LevelReport::OnFinish);
    }
    ~LevelReport() {
        GameManager::LevelStartAction.Remove(this, &LevelReport::OnStart);
        GameManager::LevelFinishAction.Remove(this, &LevelReport::OnFinish);
    }

    void OnStart() {
        Print();
        playing_ = true;
        number_ = world_.playerStorage.ConcretePlayer().PlayerCurrentMission;
        startTime_ = world_.scene.time.timeAsDouble();
    }
    void OnFinish(LevelResult result) {
        if (!playing_) return;
        playing_ = false;
        pending_ = true;
        coins_ = -1;
        result_ = result;
        // To the microsecond: the last bits of rounding in the clock say nothing.
        seconds_ = std::round((world_.scene.time.timeAsDouble() - startTime_) * 1e6) / 1e6;
    }

    // After each frame, once every handler of the finish has had its say.
    void Flush() {
        if (!pending_) return;
        // The level's coins with any win bonus, before the next start clears them.
        if (coins_ < 0) coins_ = world_.dependencyContainer.RewardedCoins;
        if (world_.playerStorage.pendingCoins > 0) return;
        Print();
    }
    // The line of a level whose coins are still on their way.
    void Print() {
        if (!pending_) return;
        pending_ = false;
        ++finished_;
        nlohmann::ordered_json line;
        line["level"] = number_;
        line["result"] = std::string(ToString(result_));
        line["seconds"] = seconds_;
        line["coins"] = coins_ < 0 ? world_.dependencyContainer.RewardedCoins : coins_;
        // As a save stores it: coins still on their way to the counter included.
        line["profileCoins"] =
            world_.playerStorage.ConcretePlayer().CoinsToSave() + world_.playerStorage.pendingCoins;
        for (const auto& [key, value] : stats_.finished().items())
            line[key] = value;
        out_ << line.dump() << std::endl;
    }
    int finished() const { return finished_; }

private:
    GameWorld& world_;
    const LevelStats& stats_;
    std::ostream& out_;
    bool playing_ = false;
    bool pending_ = false;
    int number_ = 0;
    double startTime_ = 0;
    double seconds_ = 0;
    int coins_ = -1;
    LevelResult result_ = LevelResult::Lose;
    int finished_ = 0;
};

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // From the start: a signal while the content loads quits before anything was played.
    const QuitSignals signals;
    const Content content = LoadContent(options.contentDir.value_or(DefaultContentDirectory()));
    DeviceServices device = DeviceServices::Open(options.dataDir);
    if (const std::string problem = OutputFilesProblem(options, device.dataDirectory);
        !problem.empty()) {
        err << "error: " << problem << "\n";
        return 2;
    }
    device.analytics = GuardAnalytics(std::move(device.analytics), err);
    if (options.nickname) PlayerNickname::Store(*device.store, *options.nickname, err);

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
