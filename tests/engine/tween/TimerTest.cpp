// Timers that wait many frames: they must fire in the very frame, and in the very place among the
// other tweens, that stepping them frame by frame gives, whatever the steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// What stepping does: each update adds the step (as a double) and the tween ends once within
// 1e-5 s of its duration. Tweens step in creation order; one made during an update waits.
struct Reference {
    struct Item {
        std::string name;
        double duration;
        double position = 0;
        bool done = false;
    };
    std::vector<Item> items;
    std::vector<std::string> log;

    void Update(int frame, float dt) {
        const double step = dt > 0 ? dt : 0.0f;
        for (Item& item : items) {
            if (item.done) continue;
            item.position += step;
            if (item.position >= item.duration - 1e-5) {
                item.done = true;
                log.push_back(std::to_string(frame) + ":" + item.name);
            }
        }
    }
};

struct StepPattern {
    const char* name;
    float (*step)(int frame);
};

float Steady(int) {
    return 1.0f / 60;
}
float Uneven(int frame) {
    // Frame times from 4 to 50 ms, as a window's clock gives them.
    uint32_t x = static_cast<uint32_t>(frame) * 2654435761u + 12345u;
    x ^= x >> 13;
    return 0.004f + static_cast<float>(x % 46000u) * 1e-6f;
}
float SometimesTiny(int frame) {
    // A step far finer than the rest now and then: sums of these round in a double.
    return frame % 37 == 5 ? 3e-9f : frame % 11 == 0 ? 0.1f : 1.0f / 30;
}
float PausesAndJumps(int frame) {
    return frame % 50 < 10 ? 0.0f : frame % 50 == 10 ? 2.5f : 0.02f;
}

TEST(TimerTest, LongTimersFireInTheFrameAndOrderSteppingGives) {
    const StepPattern patterns[] = {
        {"steady 60 Hz", Steady},
        {"uneven frames", Uneven},
        {"now and then a tiny step", SometimesTiny},
        {"pauses and jumps", PausesAndJumps},
    };
    struct Made {
        int frame;  // made before this frame's update
        float seconds;
        bool timer;  // else a float tween with OnComplete
    };
    const Made made[] = {
        {0, 20.0f, true},  {0, 1.0f, true},   {0, 0.2f, false},      {3, 1.0f, false},
        {3, 0.5f, true},   {3, 20.0f, true},  {10, 0.1f, true},      {47, 3.0f, true},
        {47, 3.0f, false}, {60, 12.5f, true}, {61, 1.0f / 60, true}, {200, 7.0f, true},
    };
    for (const StepPattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        Time time;
        Random random{3};
        TweenManager tweens(time, random);
        Reference ref;
        ref.items.reserve(std::size(made));
        std::vector<std::string> log;
        float values[16] = {};
        int frame = 0;
        const auto make = [&](const std::string& name, float seconds, bool timer) {
            ref.items.push_back({name, seconds});
            const std::string* named = &ref.items.back().name;  // items are all made by then
            const auto done = [&log, &frame, named] {
                log.push_back(std::to_string(frame) + ":" + *named);
            };
            if (timer) {
                tweens.DelayedCall(seconds, done);
            } else {
                float* v = &values[ref.items.size() % 16];
                tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, seconds)
                    .OnComplete(done);
            }
        };
        for (frame = 0; frame < 1500; ++frame) {
            for (size_t i = 0; i < std::size(made); ++i) {
                if (made[i].frame == frame) {
                    make(std::string("t").append(std::to_string(i)), made[i].seconds,
                         made[i].timer);
                }
            }
            const float dt = pattern.step(frame);
            tweens.Update(dt, dt);
            ref.Update(frame, dt);
        }
        EXPECT_EQ(ref.log.size(), std::size(made)) << "every one ends in the run";
        EXPECT_EQ(log, ref.log);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST(TimerTest, CallbacksSeeWaitingTimersAsSteppingLeavesThem) {
    Time time;
    Random random{3};
    TweenManager tweens(time, random);
    const float dt = 1.0f / 60;
    Tween before = tweens.DelayedCall(5.0f, [] {});
    float seenBefore = -1, seenAfter = -1;
    Tween after;
    tweens.DelayedCall(1.0f, [&] {
        // Made earlier: stepped already in this update; made later: not yet.
        seenBefore = before.Elapsed();
        seenAfter = after.Elapsed();
        after.Pause();
    });
    int fired = 0;
    after = tweens.DelayedCall(5.0f, [&] { ++fired; });
    double sum = 0;
    int frames = 0;
    while (seenBefore < 0) {
        tweens.Update(dt, dt);
        sum += dt;
        ++frames;
    }
    EXPECT_EQ(seenBefore, static_cast<float>(sum));
    EXPECT_EQ(seenAfter, static_cast<float>(sum - dt));
    for (int i = 0; i < 600; ++i)
        tweens.Update(dt, dt);
    EXPECT_EQ(after.Elapsed(), static_cast<float>(sum - dt)) << "paused where it was";
    after.Play();
    double resumed = sum - dt;
    int more = 0;
    while (fired == 0 && more < 1000) {
        tweens.Update(dt, dt);
        resumed += dt;
        ++more;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_GE(resumed, 5.0 - 1e-5);
    EXPECT_LT(resumed - dt, 5.0 - 1e-5) << "fired on the first step that reached its end";
    EXPECT_GT(frames, 50);
}

TEST(TimerTest, ChangingAWaitingTimerActsAsOnAStepperOne) {
    const float dt = 1.0f / 60;
    enum class Change { None, Pause, OnUpdate, RealTime, Complete, Kill };
    struct Case {
        const char* name;
        Change change;
        int firedAt;  // frame of the callback, -1 never
        int updates;  // OnUpdate calls
    };
    // A 1 s timer, changed before frame 30's update; real time runs twice as fast.
    const Case cases[] = {
        {"left alone", Change::None, 59, 0},
        {"paused for 60 frames", Change::Pause, 119, 0},
        {"an OnUpdate set", Change::OnUpdate, 59, 30},
        {"on real time", Change::RealTime, 44, 0},
        {"completed", Change::Complete, 30, 0},
        {"killed", Change::Kill, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time time;
        Random random{3};
        TweenManager tweens(time, random);
        int frame = 0, firedAt = -1, updates = 0;
        Tween timer = tweens.DelayedCall(1.0f, [&] { firedAt = frame; });
        for (frame = 0; frame < 200; ++frame) {
            if (frame == 30) {
                EXPECT_EQ(timer.Elapsed(), static_cast<float>(30 * static_cast<double>(dt)));
                switch (c.change) {
                    case Change::None:
                        break;
                    case Change::Pause:
                        timer.Pause();
                        break;
                    case Change::OnUpdate:
                        timer.OnUpdate([&] { ++updates; });
                        break;
                    case Change::RealTime:
                        timer.SetUpdate(true);
                        break;
                    case Change::Complete:
                        timer.Complete();  // fires now, before frame 30's update
                        break;
                    case Change::Kill:
                        timer.Kill();
                        break;
                }
            }
            if (frame == 90 && c.change == Change::Pause) timer.Play();
            tweens.Update(dt, 2 * dt);
        }
        EXPECT_EQ(firedAt, c.firedAt);
        EXPECT_EQ(updates, c.updates);
    }
}

TEST(TimerTest, TweensEndedBetweenUpdatesGiveTheirSlotsOnlyToLaterTweens) {
    // Between updates a few running tweens are killed; during the next update the first tween
    // makes as many new ones. Every tween must step once per update from the one after it was
    // made, never twice through a slot that was handed on while the walk had yet to pass it.
    Time time;
    Random random{3};
    TweenManager tweens(time, random);
    struct Counted {
        Tween tween;
        int steps = 0;
        int updates = -1;  // updates since it was made that stepped it
    };
    std::vector<std::unique_ptr<Counted>> live;
    const auto make = [&](bool timer) {
        auto c = std::make_unique<Counted>();
        Counted* p = c.get();
        c->tween = timer ? tweens.DelayedCall(50.0f, [] {})
                         : tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 50.0f);
        c->tween.OnUpdate([p] { ++p->steps; });
        live.push_back(std::move(c));
    };
    int owed = 0;
    int frame = 0;
    tweens.DelayedCall(100.0f, [] {}).OnUpdate([&] {
        for (; owed > 0; --owed)
            make((frame + owed) % 2 == 0);
    });
    for (int i = 0; i < 12; ++i)
        make(i % 2 == 0);
    for (auto& c : live)
        c->updates = 0;
    for (frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 3; ++k) {
            const size_t at = static_cast<size_t>(frame * 7 + k * 5) % live.size();
            live[at]->tween.Kill();
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            ++owed;
        }
        tweens.Update(0.02f, 0.02f);
        for (auto& c : live) {
            ++c->updates;
            ASSERT_EQ(c->steps, c->updates) << "frame " << frame;
        }
    }
    EXPECT_EQ(tweens.ActiveCount(), 13);
    EXPECT_LE(tweens.Capacity(), 64) << "ended slots are handed on";
}

}  // namespace
}  // namespace engine
