// Frame cost of the desktop renderer on the default level, drawn offscreen at 540 × 960 the way
// the window draws it: the 3D scene, then the labels and the UI through ImGui, then glFinish so
// the software rasterizer's work is counted.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <sstream>

#include <epoxy/gl.h>

#include "app/platform/Window.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "engine/ui/EventSystem.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_RenderDefaultLevel(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = app::Window::Open("bench", kWidth, kHeight, error);
    if (!window) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urls;
    std::ostringstream warnings;
    game::GameServices services{&store, &analytics, &vibrator, &urls, &warnings};
    auto world = std::make_unique<game::GameWorld>(content, services, 1);
    engine::EventSystem ui(world->scene);
    ui.SetScreenSize({kWidth, kHeight});
    // Past the splash and into the lobby, where the level stands ready.
    for (int i = 0; i < 60 * static_cast<int>(state.range(0)); ++i)
        world->scene.Step(1.0 / 60.0);
    {
        app::SceneRenderer renderer;
        app::UiDrawer drawer;
        // The first frames compile the shaders.
        for (int i = 0; i < 3; ++i) {
            renderer.Render(world->scene, kWidth, kHeight);
            drawer.Draw(kWidth, kHeight, renderer.labels(), &ui);
            glFinish();
        }
        for (auto _ : state) {
            world->scene.Step(1.0 / 60.0);
            renderer.Render(world->scene, kWidth, kHeight);
            drawer.Draw(kWidth, kHeight, renderer.labels(), &ui);
            glFinish();
        }
        const auto& s = renderer.stats();
        state.counters["draw_calls"] = s.drawCalls + drawer.drawCalls();
        state.counters["instances"] = s.instances;
        state.counters["triangles"] = static_cast<double>(s.triangles);
        state.counters["culled"] = s.culled;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
    world.reset();
}
BENCHMARK(BM_RenderDefaultLevel)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
