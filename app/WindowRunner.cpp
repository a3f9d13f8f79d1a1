#include "app/WindowRunner.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/audio/MixerAudioBackend.h"
#include "app/input/WindowInput.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/platform/Gamepads.h"
#include "app/platform/PicturesDirectory.h"
#include "app/platform/Screenshot.h"
#include "app/platform/Window.h"
#include "app/platform/WindowSettings.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/replay/PlayFrame.h"
#include "app/replay/Recording.h"
#include "app/replay/ReplayServices.h"
#include "app/ui/UiDrawer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/core/EventRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/FinishedLevels.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/OutputFiles.h"
#include "game/automation/Pilot.h"
#include "game/automation/QuitGame.h"
#include "game/automation/RunTrace.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/profile/DifficultySetting.h"
#include "game/profile/PlayerNickname.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

// A new file in the pictures folder named by the local time, never over an older picture.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::filesystem::path file = folder / (std::string("abyss-arena_") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (std::string("abyss-arena_") + stamp + "_" + std::to_string(n) + ".png");
    return file;
}

// F12: the frame just drawn, into the user's pictures folder; the place is said on stdout.
void TakeScreenshot(glm::ivec2 size, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto folder = PicturesDirectory(problem);
    if (!folder) {
        err << "warning: no screenshot: " << problem << "\n";
        return;
    }
    const std::filesystem::path file = ScreenshotFile(*folder);
    if (!WriteScreenshot(file, size.x, size.y, problem)) {
        err << "warning: " << problem << "\n";
        return;
    }
    out << "screenshot: " << file.string() << std::endl;
}

int Run(const game::RunOptions& options, std::ostream& out, std::ostream& err) {
    // Said before the run, not after playing up to the moment of the picture.
    if (options.screenshotPath) {
        const std::filesystem::path folder = options.screenshotPath->parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder)) {
            err << "error: cannot write the screenshot " << options.screenshotPath->string()
                << ": there is no folder " << folder.string() << "\n";
            return 2;
        }
    }
    const std::filesystem::path contentDir =
        options.contentDir.value_or(game::DefaultContentDirectory());
    const game::Content content = game::LoadContent(contentDir);
    std::optional<Recording> replay;
    if (options.replayPath) {
        replay = ReadPlayableRecording(*options.replayPath, contentDir, err);
        if (!replay) return 2;
    }
    const uint64_t seed = replay ? replay->header.seed : options.seed;
    const bool autoplay = replay ? replay->header.autoplay : options.autoplay;
    const double reaction = replay ? replay->header.reaction : options.reaction;
    const bool buy = replay ? replay->header.buy : options.buy;
    // A window keeps its saves off the frame; they are written on the way out at the latest.
    game::DeviceServices device = game::DeviceServices::Open(
        options.dataDir, game::DeviceServices::SaveMode::Background, &err);
    if (const std::string problem = game::OutputFilesProblem(options, device.dataDirectory);
        !problem.empty()) {
        err << "error: " << problem << "\n";
        return 2;
    }
    device.analytics = game::GuardAnalytics(std::move(device.analytics), err);
    if (replay && !options.intoProfile) PlayOnACopy(device, replay->header);
    if (options.nickname) game::PlayerNickname::Store(*device.store, *options.nickname, err);
    if (options.difficulty && !replay)
        game::DifficultySetting::Store(*device.store, *options.difficulty, err);

    const bool screenshot = options.screenshotPath.has_value();
    // A screenshot run makes the same picture on every computer: the window as at first start.
    const std::filesystem::path settingsFile = device.dataDirectory / kWindowSettingsFile;
    // A replay's window shows the recorded screen, and is not the window a person keeps.
    const bool keepSettings = !screenshot && !replay;
    WindowSettings opening = keepSettings
                                 ? WithOverrides(LoadWindowSettings(settingsFile, err), options)
                                 : WithOverrides(WindowSettings{}, options);
    if (replay && !replay->frames.empty() && replay->frames.front().size.x >= 64 &&
        replay->frames.front().size.y >= 64 && !options.windowSize) {
        opening.width = replay->frames.front().size.x;
        opening.height = replay->frames.front().size.y;
    }
    std::string problem;
    std::unique_ptr<Window> window = Window::Open("Abyss Arena", opening, problem);
    if (!window) {
        // An environment without a screen, not a fault of the game: the status of bad input.
        err << "abyss: " << problem << "; run `abyss --headless` to play without a window\n";
        return 2;
    }
    std::unique_ptr<MixerAudioBackend> audio = MixerAudioBackend::Open(err);
    if (audio) engine::AudioBackend::SetCurrent(audio.get());
    Gamepads pads;
    DesktopUrlOpener urlOpener(err);
    device.vibrator.SetBackend([&pads](long ms) { pads.Rumble(ms); });

    game::RunTrace runTrace;
    game::Trace* trace = nullptr;
    engine::Time clockBeforeScene;
    // A replay opens no web page for real.
    game::GameServices services{device.store.get(), device.analytics.get(), &device.vibrator,
                                replay ? device.urlOpener.get() : &urlOpener, &err};
    std::unique_ptr<RecordingWriter> recorder;
    RecordingHeader header{.build = BuildName(),
                           .content = ContentHash(contentDir),
                           .seed = seed,
                           .autoplay = autoplay,
                           .reaction = reaction,
                           .buy = buy,
                           .difficulty = game::DifficultySetting::Stored(*device.store),
                           .calendarStartMs = 0,
                           .profile = std::nullopt};
    if (replay) header = replay->header;
    if (options.recordPath) {
        // What the run starts from, so that its replay starts there too.
        header.profile = StartingProfile(*device.store);
        header.calendarStartMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        recorder = RecordingWriter::Open(*options.recordPath, header, problem);
        if (!recorder) {
            err << "error: " << problem << "\n";
            return 2;
        }
    }
    if (options.tracePath) {
        if (!runTrace.Open(*options.tracePath, device, services, clockBeforeScene, err)) return 2;
        trace = runTrace.trace.get();
        device.vibrator.SetBackend([t = trace, &pads](long ms) {
            t->Vibrate(ms);
            pads.Rumble(ms);
        });
    }

    {
        SceneRenderer renderer;
        UiDrawer drawer;
        UseContentLooks(content, renderer, drawer);
        // The pilot outlives the world it steers: the world's teardown still steers through it.
        std::unique_ptr<game::LobbyPilot> pilot;
        auto world = std::make_unique<game::GameWorld>(content, services, seed);
        world->scene.renderSettings.drawn = true;
        // A replay plays by the difficulty it was recorded with, and keeps no choice of it.
        if (replay) world->difficulty.Use(header.difficulty);
        if (recorder || replay)
            world->playerStorage.now = RecordedCalendar(world->scene.time, header.calendarStartMs);
        if (trace) {
            trace->SetClock(world->scene.time);
            engine::EventRegistry::SetObserver(trace);
            game::DebugLog::sink = trace;
        }
        // --autoplay: the same pilot as a headless run.
        if (autoplay) {
            pilot = std::make_unique<game::LobbyPilot>(*world);
            if (buy) pilot->ShopForSkins();
            game::Pilot& autopilot = game::AddPilot(*world);
            autopilot.steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
            autopilot.reactionSeconds = static_cast<float>(reaction);
        }
        // --levels N: the window closes once N levels are finished and their coins credited.
        std::optional<game::FinishedLevels> finishedLevels;
        if (options.levels && !replay) finishedLevels.emplace(*world);
        engine::EventSystem ui(world->scene);
        FramePlayer player(*world, ui, pilot.get());
        WindowInput input(*window, ui, pads);
        input.SetPausePanel(world->ui.pausePanel);
        FrameRecord frame;
        // The person's input goes through the same door as a replay's, noted on the way.
        const auto apply = [&](const InputEvent& ev) {
            frame.events.push_back(ev);
            player.Apply(ev);
        };
        bool soundHeld = false;
        input.sink = apply;
        size_t replayed = 0;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool running = true;
        bool shootNow = false;
        int status = 0;
        while (running) {
            SDL_Event e;
            // Paused, the game stands still as an app in the background would: wait for the
            // window to come back instead of spinning.
            if (player.paused() && !replay && SDL_WaitEventTimeout(nullptr, 250) == 0) continue;
            // A fresh record, but the list of events keeps its room from frame to frame.
            std::vector<InputEvent> events = std::move(frame.events);
            events.clear();
            frame = FrameRecord{};
            frame.events = std::move(events);
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (pads.Handle(e)) continue;
                window->Track(e);
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12)
                    shootNow = true;
                if (replay) continue;
                if (e.type == SDL_WINDOWEVENT && !screenshot) {
                    const auto ev = e.window.event;
                    const bool away =
                        ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED;
                    const bool back =
                        ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED;
                    if ((away && !player.paused()) || (back && player.paused())) {
                        last = Clock::now();
                        apply({.kind = InputEvent::Kind::Pause, .on = away});
                    }
                }
                input.Handle(e);
            }
            if (!running) {
                // The input of the closing frame counts too: it was read.
                if (recorder && !frame.events.empty()) recorder->Frame(frame);
                break;
            }
            const glm::ivec2 size = window->drawableSize();
            const auto now = Clock::now();
            if (replay) {
                if (replayed >= replay->frames.size()) break;
                player.Play(replay->frames[replayed++]);
            } else {
                // A screenshot run draws only its last frame: the picture is placed from the
                // window's own pixels from the first frame on.
                frame.size = size;
                frame.steering = input.Steering();
                player.Prepare(frame.size, frame.steering);
                const double elapsed = std::chrono::duration<double>(now - last).count();
                // A screenshot run steps the fixed frame time so its picture is the same every run.
                if (!player.paused()) frame.dt = screenshot ? options.dt : elapsed;
                if (frame.dt) player.Step(*frame.dt);
                if (recorder) recorder->Frame(frame);
            }
            last = now;
            // Away or in the pause overlay, the sound stands still with the game.
            if (player.held() != soundHeld) {
                soundHeld = player.held();
                if (audio) audio->SetPaused(soundHeld);
            }
            if (player.quitRequested()) running = false;

            const bool shoot =
                screenshot && world->scene.time.time >= options.screenshotAt.value_or(0.0);
            if (!screenshot || shoot) {
                renderer.Render(world->scene, size.x, size.y);
                drawer.Draw(size.x, size.y, renderer.labels(), &ui);
            }
            if (shootNow && !screenshot) TakeScreenshot(size, out, err);
            shootNow = false;
            if (shoot) {
                if (!WriteScreenshot(*options.screenshotPath, size.x, size.y, problem)) {
                    err << "error: " << problem << "\n";
                    status = 2;
                }
                running = false;
            }
            if (!screenshot || shoot) window->Swap();
            // Without vsync (or with a driver that ignores it) the loop would take every core:
            // a frame lasts at least one refresh of the display. With vsync the swap has waited.
            if (!screenshot) {
                const double spent = std::chrono::duration<double>(Clock::now() - now).count();
                const double frame = 1.0 / window->refreshRate();
                if (spent < frame - 0.002) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
            }
            if (!replay && options.maxSeconds &&
                world->scene.time.timeAsDouble() + engine::kClockTolerance >= *options.maxSeconds)
                running = false;
            if (finishedLevels && finishedLevels->Settled() >= *options.levels) running = false;
        }
        if (keepSettings) SaveWindowSettings(settingsFile, window->settings(), err);
        const int quit =
            game::QuitGame(*world, *device.analytics, trace ? &runTrace.file : nullptr, err);
        world.reset();
        engine::EventRegistry::SetObserver(nullptr);
        game::DebugLog::sink = nullptr;
        engine::AudioBackend::SetCurrent(nullptr);
        return status != 0 ? status : quit;
    }
}

}  // namespace

int RunWindow(const game::RunOptions& options, std::ostream& out, std::ostream& err) {
    return game::RunToExitStatus(err, [&] { return Run(options, out, err); });
}

}  // namespace app
