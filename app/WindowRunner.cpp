#include "app/WindowRunner.h"

#include <chrono>
#include <fstream>
#include <memory>

#include <SDL.h>

#include "app/audio/MixerAudioBackend.h"
#include "app/input/DefaultAction.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/platform/Gamepads.h"
#include "app/platform/Screenshot.h"
#include "app/platform/Window.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/EventRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/ExitStatus.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/Pilot.h"
#include "game/automation/Trace.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

// Keys and pad fed into the on-screen joystick, and the pointer events into the UI.
class Input {
public:
    Input(Window& window, engine::EventSystem& ui, Gamepads& pads)
        : window_(window), ui_(ui), pads_(pads) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    }

    // Screen pixels, origin bottom-left, from window coordinates.
    glm::vec2 ToScreen(float x, float y) const {
        const glm::vec2 drawable = window_.drawableSize();
        const glm::vec2 size = glm::max(glm::vec2(window_.windowSize()), glm::vec2(1.0f));
        const glm::vec2 scale = drawable / size;
        return {x * scale.x, drawable.y - y * scale.y};
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                ui_.PointerDown(mouse_, 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouse_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (ui_.IsPointerDown(0)) ui_.PointerMove(mouse_, 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                ui_.PointerUp(mouse_, 0);
                break;
            case SDL_MOUSEWHEEL:
                ui_.Scroll(mouse_,
                           glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::vec2 drawable = window_.drawableSize();
                const glm::vec2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
                const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                if (e.type == SDL_FINGERDOWN) ui_.PointerDown(p, id);
                if (e.type == SDL_FINGERMOTION) ui_.PointerMove(p, id);
                if (e.type == SDL_FINGERUP) ui_.PointerUp(p, id);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_RETURN ||
                    e.key.keysym.sym == SDLK_KP_ENTER)
                    PressDefaultAction(ui_);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) PressDefaultAction(ui_);
                break;
            default:
                break;
        }
    }

    // WASD, arrows and the left stick, as one joystick direction.
    glm::vec2 Steering() const {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        glm::vec2 v(0.0f);
        if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) v.x -= 1.0f;
        if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) v.x += 1.0f;
        if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) v.y += 1.0f;
        if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) v.y -= 1.0f;
        if (glm::length(v) > 1.0f) v = glm::normalize(v);
        const glm::vec2 stick = pads_.LeftStick();
        return glm::length(stick) > glm::length(v) ? stick : v;
    }

private:
    Window& window_;
    engine::EventSystem& ui_;
    Gamepads& pads_;
    glm::vec2 mouse_{0.0f};
};

engine::FloatingJoystick* FindJoystick(engine::Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (auto* j = o->GetComponent<engine::FloatingJoystick>()) return j;
    }
    return nullptr;
}

int Run(const game::RunOptions& options, std::ostream& err) {
    const game::Content content =
        game::LoadContent(options.contentDir.value_or(game::DefaultContentDirectory()));
    game::DeviceServices device = game::DeviceServices::Open(options.dataDir);

    std::string problem;
    std::unique_ptr<Window> window =
        Window::Open("Abyss Arena", kDefaultWidth, kDefaultHeight, problem);
    if (!window) {
        err << "abyss: " << problem << "; run `abyss --headless` to play without a window\n";
        return 1;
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
        auto world = std::make_unique<game::GameWorld>(content, services, options.seed);
        if (trace) {
            trace->SetClock(world->scene.time);
            engine::EventRegistry::SetObserver(trace.get());
        }
        // --autoplay: the same pilot as a headless run.
        std::unique_ptr<game::LobbyPilot> pilot;
        if (options.autoplay) {
            pilot = std::make_unique<game::LobbyPilot>(*world);
            game::AddPilot(*world, false).steer = [p = pilot.get()](glm::vec2 d) { p->Steer(d); };
        }
        const auto tickPilot = [&pilot] {
            if (pilot) pilot->Tick();
        };
        engine::EventSystem ui(world->scene);
        Input input(*window, ui, pads);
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
                        if (paused) ui.CancelAll();
                        world->scene.ApplicationPause(paused);
                    }
                }
                input.Handle(e);
            }
            if (!running) break;
            const glm::ivec2 size = window->drawableSize();
            ui.SetScreenSize(glm::vec2(size));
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
            if (options.maxSeconds && world->scene.time.time >= *options.maxSeconds)
                running = false;
        }
        world->scene.ApplicationQuit();
        world.reset();
        engine::EventRegistry::SetObserver(nullptr);
        engine::AudioBackend::SetCurrent(nullptr);
        return status;
    }
}

}  // namespace

int RunWindow(const game::RunOptions& options, std::ostream& /*out*/, std::ostream& err) {
    return game::RunToExitStatus(err, [&] { return Run(options, err); });
}

}  // namespace app
