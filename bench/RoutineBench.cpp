#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Routine;

constexpr int kRoutines = 1000;
constexpr double kFrame = 1.0 / 60.0;

class Owner : public engine::Component {};

Routine WaitSecondsForever(float seconds) {
    for (;;) {
        co_await engine::WaitForSeconds(seconds);
    }
}

Routine WaitFramesForever() {
    for (;;) {
        co_await engine::WaitForNextFrame{};
    }
}

// 1000 routines on WaitForSeconds of 0.05 to 1 s, stepped through a real scene: a few resume
// each frame, the rest are checked and left waiting.
void BM_RoutinesWaitingOnSeconds(benchmark::State& state) {
    engine::Scene scene;
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
    for (int i = 0; i < kRoutines; ++i) {
        owner.StartCoroutine(WaitSecondsForever(0.05f + 0.95f * static_cast<float>(i) / kRoutines));
    }
    // Warm: every wait list and the scene's vectors reach their working size.
    for (int i = 0; i < 120; ++i) {
        scene.Step(kFrame);
    }

    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        scene.Step(kFrame);
    }
    bench::ReportAllocations(state, "per_frame", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    state.counters["per_routine"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesWaitingOnSeconds);

// Every one of 1000 routines resumes every frame: the scheduler's cost per resume.
void BM_RoutineResume(benchmark::State& state) {
    engine::Time time;
    engine::RoutineScheduler routines(time);
    for (int i = 0; i < kRoutines; ++i) {
        routines.StartAsync(WaitFramesForever());
    }
    for (int i = 0; i < 10; ++i) {
        time.BeginFrame(kFrame);
        routines.ResumeFrame();
    }

    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        time.BeginFrame(kFrame);
        routines.ResumeFrame();
    }
    bench::ReportAllocations(state, "per_frame", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    state.counters["per_resume"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    routines.Clear();
}
BENCHMARK(BM_RoutineResume);

// A bot dies among many: its object is deactivated, which stops the one routine it owns, and it
// comes back with a new one. What it costs should not grow with the routines others run.
void BM_StopAllOfOneOwner(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0));
    engine::Scene scene;
    std::vector<Owner*> all;
    for (int i = 0; i < owners; ++i) {
        Owner& o = scene.CreateObject("bot").AddComponent<Owner>();
        o.StartCoroutine(WaitFramesForever());
        all.push_back(&o);
    }
    scene.Step(kFrame);

    size_t next = 0;
    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        Owner& o = *all[next];
        next = (next + 1) % all.size();
        o.gameObject().SetActive(false);
        o.gameObject().SetActive(true);
        o.StartCoroutine(WaitFramesForever());
    }
    bench::ReportAllocations(state, "per_death", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    state.counters["routines"] = static_cast<double>(scene.routines.RunningCount());
}
BENCHMARK(BM_StopAllOfOneOwner)->ArgName("owners")->Arg(1000)->Arg(10000);

}  // namespace
