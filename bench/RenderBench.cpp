// Frame cost of the desktop renderer on the default level, drawn offscreen at 540 × 960 the way
// the window draws it: the 3D scene, then the labels and the UI through ImGui, then glFinish so
// the software rasterizer's work is counted. Allocations are counted over the whole frame, the
// scene's step included, and ImGui's own heap goes through the counted operator new; the C-heap
// calls are split into ours (heap_per_frame) and the OpenGL driver's (gl_heap_per_frame), told
// apart by whether the call's stack passes through the driver's libraries. The bots argument
// sets how many bots the level starts with: the draw calls should not grow with them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include <epoxy/gl.h>
#include <imgui.h>

#include "app/platform/Window.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "bench/AllocationCounter.h"
#include "bench/MemoryServices.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/Pilot.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void* ImGuiAllocate(size_t size, void*) {
    return ::operator new(size);
}
void ImGuiFree(void* p, void*) {
    ::operator delete(p);
}

// The default content with the level starting with that many bots: names and spawn points are
// added on a ring outside the given ones where the content has too few.
game::Content WithBots(int bots) {
    game::Content content = game::LoadContent(game::DefaultContentDirectory());
    game::EnemyStorage& enemies = content.enemyStorage;
    enemies.EnemyBalance.StartEnemyCount = bots;
    for (int i = static_cast<int>(enemies.enemyNames.size()); i < bots; ++i)
        enemies.enemyNames.push_back("Bot" + std::to_string(i + 1));
    std::vector<glm::vec3>& points = content.level.enemySpawnPoints;
    for (int i = static_cast<int>(points.size()); i < bots; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;  // the golden angle: evenly spread
        points.push_back(glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 46.0f);
    }
    return content;
}

// With `drawnThroughout`, every frame from the start is drawn, so the renderer's and the
// drawer's caches and lists have met all a level shows before the measured frames.
void RenderDefaultLevel(benchmark::State& state, bool drawnThroughout) {
    const bool stepping = state.range(0) != 0;
    const int bots = static_cast<int>(state.range(2));
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window =
        app::Window::Open("bench", app::WindowSettings{.width = kWidth, .height = kHeight}, error);
    if (!window) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    game::ResetGameStatics();
    const game::Content content = WithBots(bots);
    bench::MemoryServices memory;
    std::ostringstream warnings;
    memory.services.warnings = &warnings;
    auto world = std::make_unique<game::GameWorld>(content, memory.services, 1);
    // The pilot plays through the lobby as --autoplay does: at 12 s the level is under way in
    // the deep, at 40 s the kraken swims at the surface among its boats.
    game::LobbyPilot pilot(*world);
    game::AddPilot(*world).steer = [&pilot](glm::vec2 d) { pilot.Steer(d); };
    const auto step = [&] {
        pilot.Tick();
        world->scene.Step(1.0 / 60.0);
    };
    engine::EventSystem ui(world->scene);
    ui.SetScreenSize({kWidth, kHeight});
    if (!drawnThroughout) {
        for (int i = 0; i < 60 * state.range(1); ++i)
            step();
    }
    // Before the drawer makes ImGui's context, which allocates through these.
    ImGui::SetAllocatorFunctions(ImGuiAllocate, ImGuiFree);
    {
        app::SceneRenderer renderer;
        app::UiDrawer drawer;
        app::UseContentLooks(content, renderer, drawer);
        if (drawnThroughout) {
            for (int i = 0; i < 60 * state.range(1); ++i) {
                step();
                renderer.Render(world->scene, kWidth, kHeight);
                drawer.Draw(kWidth, kHeight, renderer.labels(), &ui);
                glFinish();
            }
        }
        // The first frames compile the shaders and fill the caches; a second of play brings in
        // what the next moments draw.
        for (int i = 0; i < 60; ++i) {
            if (stepping) step();
            renderer.Render(world->scene, kWidth, kHeight);
            drawer.Draw(kWidth, kHeight, renderer.labels(), &ui);
            glFinish();
        }
        long drawCalls = 0, triangles = 0, instances = 0, meshes = 0;
        // The driver's heap calls are counted apart from ours: the rows say both.
        bench::AttributeDriverHeapCalls(true);
        bench::Allocations made;
        for (auto _ : state) {
            const bench::Allocations before = bench::Counted();
            if (stepping) step();
            renderer.Render(world->scene, kWidth, kHeight);
            drawer.Draw(kWidth, kHeight, renderer.labels(), &ui);
            glFinish();
            made += bench::Counted() - before;
            drawCalls += renderer.stats().drawCalls + drawer.drawCalls();
            triangles += renderer.stats().triangles;
            instances += renderer.stats().instances;
            meshes += renderer.stats().meshes;
        }
        const double n =
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
        bench::ReportAllocations(state, "per_frame", made, n);
        bench::AttributeDriverHeapCalls(false);
        state.counters["triangles"] = static_cast<double>(triangles) / n;
        state.counters["instances"] = static_cast<double>(instances) / n;
        state.counters["meshes"] = static_cast<double>(meshes) / n;
        state.counters["bots"] = static_cast<double>(bots);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
    world.reset();
    game::ResetGameStatics();
}

void BM_RenderDefaultLevel(benchmark::State& state) {
    RenderDefaultLevel(state, false);
}

void BM_RenderDefaultLevelDrawnThroughout(benchmark::State& state) {
    RenderDefaultLevel(state, true);
}

// step 1: a whole window frame (the scene's step, then the drawing); 0: the drawing alone. The
// content's own level has 10 bots.
BENCHMARK(BM_RenderDefaultLevel)
    ->ArgNames({"step", "at_s", "bots"})
    ->Args({1, 12, 10})
    ->Args({0, 12, 10})
    ->Args({1, 40, 10})
    ->Args({0, 12, 0})
    ->Args({0, 12, 40})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole level and the lobby after it drawn, then the next level's frames: the window's steady
// state, which should allocate nothing.
BENCHMARK(BM_RenderDefaultLevelDrawnThroughout)
    ->ArgNames({"step", "at_s", "bots"})
    ->Args({1, 80, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
