#include "app/WindowRunner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include <SDL.h>

#include "app/audio/MixerAudioBackend.h"
#include "app/input/WindowInput.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/platform/Gamepads.h"
#include "app/platform/Screenshot.h"
#include "app/platform/Window.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/core/EventRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/Pilot.h"
#include "game/automation/QuitGame.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

engine::FloatingJoystick* FindJoystick(engine::Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (auto* j = o->GetComponent<engine::FloatingJoystick>()) return j;
    }
    return nullptr;
}

int Run(const game::RunOptions& options, std::ostream& err) {
    // Said before the run, not after playing up to the moment of the picture.
    if (options.screenshotPath) {
        const std::filesystem::path folder = options.screenshotPath->parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder)) {
            err << "error: cannot write the screenshot " << options.screenshotPath->string()
                << ": there is no folder " << folder.string() << "\n";
            return 2;
        }
    }
    const game::Content content =
        game::LoadContent(options.contentDir.value_or(game::DefaultContentDirectory()));
    game::DeviceServices device = game::DeviceServices::Open(options.dataDir);

    std::string problem;
    std::unique_ptr<Window> window =
        Window::Open("Abyss Arena", kDefaultWidth, kDefaultHeight, problem);
    if (!window) {
        // An environment without a screen, not a fault of the game: the status of bad input.
        err << "abyss: " << problem << "; run `abyss --headless` to play without a window\n";
        return 2;
    }
    const bool screenshot = options.screenshotPath.has_value();
    std::unique_ptr<MixerAudioBackend> audio = MixerAudioBackend::Open(err);
    if (audio) engine::AudioBackend::SetCurrent(audio.get());
    Gamepads pads;
    DesktopUrlOpener urlOpener(err);
    device.vibrator.SetBackend([&pads](long ms) { pads.Rumble(ms); });

    std::ofstream traceFile;
    std::unique_ptr<game::Trace> trace;
    std::unique_ptr<game::TracingKeyValueStore> tracedStore;
    std::unique_ptr<game::TracingAnalyticsSink> tracedAnalytics;
    engine::Time clockBeforeScene;
    game::GameServices services{device.store.get(), device.analytics.get(), &device.vibrator,
                                &urlOpener, &err};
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
        device.vibrator.SetBackend([t = trace.get(), &pads](long ms) {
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
        auto world = std::make_unique<game::GameWorld>(content, services, options.seed);
        if (trace) {
            trace->SetClock(world->scene.time);
            engine::EventRegistry::SetObserver(trace.get());
            game::DebugLog::sink = trace.get();
        }
        // --autoplay: the same pilot as a headless run.
        if (options.autoplay) {
            pilot = std::make_unique<game::LobbyPilot>(*world);
            game::Pilot& player = game::AddPilot(*world);
            player.steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
            player.reactionSeconds = static_cast<float>(options.reaction);
        }
        const auto tickPilot = [&] {
            if (pilot) pilot->Tick();
        };
        engine::EventSystem ui(world->scene);
        WindowInput input(*window, ui, pads);
        engine::FloatingJoystick* joystick = nullptr;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool running = true;
        bool paused = false;
        int status = 0;
        while (running) {
            SDL_Event e;
            // Paused, the game stands still as an app in the background would: wait for the
            // window to come back instead of spinning.
            if (paused && SDL_WaitEventTimeout(nullptr, 250) == 0) continue;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (pads.Handle(e)) continue;
                if (e.type == SDL_WINDOWEVENT && !screenshot) {
                    const auto ev = e.window.event;
                    const bool away =
                        ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED;
                    const bool back =
                        ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED;
                    if ((away && !paused) || (back && paused)) {
                        paused = away;
                        last = Clock::now();
                        if (audio) audio->SetPaused(paused);
                        if (paused) ui.CancelAll();
                        world->scene.ApplicationPause(paused);
                    }
                }
                input.Handle(e);
            }
            if (!running) break;
            const glm::ivec2 size = window->drawableSize();
            ui.SetScreenSize(glm::vec2(size));
            // The frame projects to the window's pixels, as the canvas counts them: a screenshot
            // run draws only its last frame, and the arrows at the screen edge are placed before
            // any drawing.
            if (engine::Camera* camera = world->ui.mainCamera) {
                camera->pixelWidth = size.x;
                camera->pixelHeight = size.y;
            }
            if (!joystick) joystick = FindJoystick(world->scene);
            if (joystick) joystick->SetAxisOverride(input.Steering());

            const auto now = Clock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            // A screenshot run steps the fixed frame time so its picture is the same every run.
            if (!paused) {
                tickPilot();
                world->scene.Step(screenshot ? options.dt : elapsed);
            }

            const bool shoot =
                screenshot && world->scene.time.time >= options.screenshotAt.value_or(0.0);
            if (!screenshot || shoot) {
                renderer.Render(world->scene, size.x, size.y);
                drawer.Draw(size.x, size.y, renderer.labels(), &ui);
            }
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
            if (options.maxSeconds &&
                world->scene.time.timeAsDouble() + engine::kClockTolerance >= *options.maxSeconds)
                running = false;
        }
        const int quit =
            game::QuitGame(*world, *device.analytics, trace ? &traceFile : nullptr, err);
        world.reset();
        engine::EventRegistry::SetObserver(nullptr);
        game::DebugLog::sink = nullptr;
        engine::AudioBackend::SetCurrent(nullptr);
        return status != 0 ? status : quit;
    }
}

}  // namespace

int RunWindow(const game::RunOptions& options, std::ostream& /*out*/, std::ostream& err) {
    return game::RunToExitStatus(err, [&] { return Run(options, err); });
}

}  // namespace app
