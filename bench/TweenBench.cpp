/*
 * Times TweenManager::Update on managers kept at a steady load. Each benchmark fills a manager
 * with tweens, then hands it to one shared frame loop, which warms it up untimed, measures one
 * update per iteration, and reports time per tween, heap allocations and the active count. The
 * load varies by value type, by one-shot against endless yoyo tweens, by tweens killed and
 * replaced every frame, and by timers that mostly wait. Work a benchmark does per frame goes in as
 * a callable that runs before the update, so its cost is in the timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/glm.hpp>

#include "bench/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

constexpr int kTweens = 2500;
constexpr float kFrame = 1.0f / 60.0f;

// Runs frames of an already built manager and reports the time per running tween and the heap
// allocations per frame (which must stay 0 once the pool is warm).
template <typename EachFrame>
void RunFrames(benchmark::State& state, TweenManager& tweens, int running, EachFrame eachFrame) {
    // Ten untimed frames with the same per-frame work as the timed ones, so that growth during the
    // first frames stays out of the allocation count.
    for (int i = 0; i < 10; ++i) {
        eachFrame();
        tweens.Update(kFrame, kFrame);
    }
    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        eachFrame();
        tweens.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    bench::ReportAllocations(state, "per_frame", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    // The two flags turn the count into elapsed time / (iterations x running): 2500 tweens at 50
    // us a frame give 20 ns.
    state.counters["per_tween"] = benchmark::Counter(
        running, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["running"] = tweens.ActiveCount();
}

// Argument 0: one-shot tweens long enough to run through the benchmark; 1: endless yoyos.
void Shape(Tween t, int64_t looping) {
    if (looping) t.SetLoops(-1, LoopType::Yoyo);
}
// One-shots last at least a million seconds, 60 million frames at this step, so they do not finish
// while timed. Yoyos last from 0.5 s for i = 0 to 2.999 s for i = 2499, which spreads their turns
// over different frames.
float Length(int i, int64_t looping) {
    return looping ? 0.5f + 0.001f * i : 1.0e6f + i;
}

void BM_Frame2500FloatTweens(benchmark::State& state) {
    Time time;
    Random random(1);
    TweenManager tweens(time, random);
    tweens.SetCapacity(2500, 100);
    // Sized once and never resized, since the getters and setters below keep raw pointers to the
    // elements.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* p = &values[i];
        Shape(tweens.To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f,
                        Length(i, state.range(0))),
              state.range(0));
    }
    RunFrames(state, tweens, kTweens, [] {});
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame2500FloatTweens)->ArgName("yoyo")->Arg(0)->Arg(1);

// The same load as the float benchmark with three components a value, so comparing the two shows
// what the value type costs.
void BM_Frame2500Vec3Tweens(benchmark::State& state) {
    Time time;
    Random random(1);
    TweenManager tweens(time, random);
    tweens.SetCapacity(2500, 100);
    std::vector<glm::vec3> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        glm::vec3* p = &values[i];
        Shape(tweens.To([p] { return *p; }, [p](glm::vec3 v) { *p = v; }, glm::vec3(1, 2, 3),
                        Length(i, state.range(0))),
              state.range(0));
    }
    RunFrames(state, tweens, kTweens, [] {});
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame2500Vec3Tweens)->ArgName("yoyo")->Arg(0)->Arg(1);

// The game's mix on real transforms: moves and scales through the shortcuts, plus every frame
// 50 of them killed by target and replaced (with kill callbacks), a shake and a sequence.
void BM_Frame2500TransformTweensWithChurn(benchmark::State& state) {
    Scene scene(1);
    scene.tweens.SetCapacity(2500, 100);
    std::vector<GameObject*> objects;
    for (int i = 0; i < kTweens; ++i)
        objects.push_back(&scene.CreateObject("o"));
    TweenManager& tweens = scene.tweens;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = objects[i]->transform;
        if (i % 2 == 0) {
            tweens.LocalMove(t, glm::vec3(1, 2, 3), 1.0f).SetLoops(-1, LoopType::Yoyo);
        } else {
            tweens.Scale(t, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
        }
    }
    int next = 0;
    int completions = 0;
    // Goes round the objects 50 a frame, so a lap of 2500 takes 50 frames. The first lap kills the
    // tweens made at setup, later laps the replacements with their kill callbacks.
    auto churn = [&] {
        for (int k = 0; k < 50; ++k) {
            Transform& t = objects[next]->transform;
            next = (next + 1) % kTweens;
            tweens.Kill(&t);
            // The callback's t refers to the object's own Transform, not to this loop pass's local
            // name, so it stays valid for as long as the object lives.
            tweens.Scale(t, 1.5f, 0.5f)
                .SetEase(Ease::Flash)
                .SetLoops(-1, LoopType::Yoyo)
                .OnKill([&completions, &t] {
                    ++completions;
                    t.SetLocalScale(glm::vec3(1));
                });
        }
        // next has moved past the 50 just handled, so the shake and the sequence land on the
        // object whose tweens the following frame kills first.
        Transform& s = objects[next]->transform;
        tweens.ShakeScale(s, 0.2f, 0.4f, 3, 90);
        Sequence seq = tweens.NewSequence();
        seq.Append(tweens.LocalMoveY(s, 1, 0.1f)).AppendCallback([&completions] { ++completions; });
    };
    RunFrames(state, tweens, kTweens, churn);
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_Frame2500TransformTweensWithChurn);

}  // namespace

namespace {

// What a crowded level's manager mostly holds: eaten props' 20 s restore timers, 16 made and 16
// fired every frame (about 19 000 waiting), beside 500 float tweens that step.
void BM_FrameOfWaitingTimers(benchmark::State& state) {
    Time time;
    Random random(1);
    TweenManager tweens(time, random);
    constexpr int kPerFrame = 16;
    constexpr int kFramesWaiting = 1200;  // 20 s at 60 Hz
    // 16 x 1202 + 600 = 19832: room for 19200 waiting timers plus two frames' worth, and for the
    // 500 float tweens plus 100.
    tweens.SetCapacity(kPerFrame * (kFramesWaiting + 2) + 600, 10);
    std::vector<float> values(500);
    for (size_t i = 0; i < values.size(); ++i) {
        float* p = &values[i];
        tweens.To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    int fired = 0;
    const auto makeTimers = [&] {
        for (int k = 0; k < kPerFrame; ++k)
            tweens.DelayedCall(20.0f, [&fired] { ++fired; });
    };
    // Advancing a frame after each batch staggers the timers. By the end 19200 have been made and
    // the oldest are about due, so measured frames both make and fire them.
    for (int f = 0; f < kFramesWaiting; ++f) {
        makeTimers();
        tweens.Update(kFrame, kFrame);
    }
    RunFrames(state, tweens, tweens.ActiveCount(), makeTimers);
    benchmark::DoNotOptimize(fired);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameOfWaitingTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
