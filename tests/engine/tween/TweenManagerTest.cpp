/*
 * Drives a TweenManager with hand-fed time steps and checks the values its tweens write, the
 * callbacks they run and the state their handles report. The fixture owns the manager and the
 * objects it is built from; tests start tweens through ToValue or the manager directly, advance
 * them with Step, then compare against results worked out from the ease, delay and loop type. No
 * real time passes, so the expected numbers are repeatable. Two tests go through a Scene instead,
 * because they need its time scale or its transforms, and there the scene's own manager does the
 * work.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class TweenManagerTest : public ::testing::Test {
protected:
    Time time;
    Random random{7};
    // Built from the two members above it, so they must stay declared first: members are
    // initialised in declaration order.
    TweenManager tweens{time, random};

    // Passes dt as both the scaled and the real delta, so ordinary tweens and those using real
    // time advance alike.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt, dt);
    }
    // A float tween of `value` towards `to`.
    Tween ToValue(float& value, float to, float duration) {
        // The getter and setter run after this function has returned, so they hold a copied
        // pointer. The caller's variable has to live for as long as the tween may still be
        // stepped.
        float* p = &value;
        return tweens.To([p] { return *p; }, [p](float v) { *p = v; }, to, duration);
    }
};

TEST_F(TweenManagerTest, ReadsTheStartWhenItStartsAfterItsDelay) {
    float value = 0;
    ToValue(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(value, 0) << "nothing is written during the delay";
    value = 4;   // changed while waiting: the tween starts from here
    Step(0.5f);  // 0.25 s of delay left, then 0.25 s of tweening
    // A quarter of the way from 4 to 10 is 5.5. Had the start been read at creation, when the
    // value was 0, this would be 2.5.
    EXPECT_FLOAT_EQ(value, 4 + 6 * 0.25f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    float value = 0;
    ToValue(value, 1, 1);
    Step(0.5f);
    // OutQuad at the halfway point is 1 - (1 - 0.5)² = 0.75, while a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenManagerTest, ZeroDurationCompletesOnTheNextUpdate) {
    float value = 0;
    int completed = 0;
    Tween t = ToValue(value, 3, 0).OnComplete([&] { ++completed; });
    // Even a tween with no length writes nothing when it is made; the end value and OnComplete
    // wait for an update, and an update of zero seconds is enough.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.IsActive());
    Step(0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, OnUpdateRunsAfterEveryStepThenOnCompleteThenOnKill) {
    float value = 0;
    std::vector<std::string> calls;
    // The value is cut to three characters, so 0.333333 is recorded as "0.3" and rounding in the
    // last digits cannot fail the comparison.
    ToValue(value, 1, 0.3f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { calls.push_back("update " + std::to_string(value).substr(0, 3)); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // The tween ends on the third step. The two further steps would add entries to the list if an
    // ended tween still ran its callbacks.
    Step(0.1f, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.3", "update 0.6", "update 1.0", "complete",
                                               "kill"}));
}

TEST_F(TweenManagerTest, KillStopsWhereItIsWithoutCompletion) {
    float value = 0;
    bool completed = false, killed = false;
    Tween t = ToValue(value, 1, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { completed = true; })
                  .OnKill([&] { killed = true; });
    Step(0.5f);
    t.Kill();
    // Long enough to have finished the tween, so a value still at 0.5 shows that the kill really
    // stopped it.
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, CompleteJumpsToTheEndAndRunsOnComplete) {
    struct Case {
        const char* name;
        float delay;
        bool viaKill;
    };
    const Case cases[] = {
        {"running", 0, false}, {"still delayed", 5, false}, {"Kill(true)", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 2;
        int completed = 0;
        Tween t = ToValue(value, 8, 1).SetDelay(c.delay).OnComplete([&] { ++completed; });
        // In the delayed case this uses up 0.1 s of 5, so the tween has not begun to move.
        // Completing it must still write 8 and run OnComplete.
        Step(0.1f);
        c.viaKill ? t.Kill(true) : t.Complete();
        EXPECT_EQ(value, 8);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
        // The tween has already ended, so neither a second Complete nor a later update may raise
        // the count above 1.
        t.Complete();
        Step(1);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenManagerTest, StaleHandlesDoNothingEvenWhenTheirSlotIsReused) {
    float a = 0, b = 0;
    Tween old = ToValue(a, 1, 0);
    // Ends the zero-length tween and frees its slot for the next one made, while `old` still
    // refers to the ended tween.
    Step(0);
    Tween fresh = ToValue(b, 1, 1).SetEase(Ease::Linear);
    old.Kill();
    old.Pause();
    // If these calls reached the newer tween, its value below would be wrong: InQuad gives 0.25 at
    // halfway instead of 0.5, and the pause or kill above would leave it at 0.
    old.SetLoops(3).SetEase(Ease::InQuad).OnComplete([] { FAIL() << "stale handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Duration(), 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(fresh.IsActive());
    // A default-constructed handle belongs to no tween; calls on it are accepted and do nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    float a = 0, b = 0, c = 0, made = 0;
    // Tweens step in the order they were made: b, then a, whose callback does the killing, then c.
    // That is why b gets one step and c gets none.
    Tween tb = ToValue(b, 1, 1).SetEase(Ease::Linear);
    // Declared ahead of its tween because the callback below captures it by reference, and it is
    // assigned before the first update runs that callback.
    Tween tc;
    Tween ta = ToValue(a, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        tb.Kill();
        tc.Kill();
        ToValue(made, 1, 0);  // made now: steps next update
    });
    tc = ToValue(c, 1, 1).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f) << "stepped before the callback killed it";
    EXPECT_EQ(c, 0) << "killed before its turn";
    EXPECT_EQ(made, 0) << "new tweens wait for the next update";
    // The tween made in the first update now takes its step and ends at 1. The callback of a makes
    // another one in this update as well.
    Step(0.25f);
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    ta.Kill();
}

TEST_F(TweenManagerTest, EndsDuringAnUpdateLeaveTheOthersSteppingOncePerUpdate) {
    enum class Action { KillEarlier, KillLater, KillItself, MakeAndKill, Make, KillAll, Sequence };
    struct Case {
        Action action;
        std::vector<int> steps;  // of t0..t4 and the one made, after four updates
        int active;
        const char* running;  // which of them still step
    };
    // The action happens in the first of four updates, when t0, t1 and t2 have been stepped and t3
    // and t4 have not. So killing t0 leaves it at 1 step, killing t3 leaves it at 0, and a tween
    // made then gets only the 3 later updates.
    const Case cases[] = {
        {Action::KillEarlier, {1, 4, 4, 4, 4, 0}, 4, "011110"},
        {Action::KillLater, {4, 4, 4, 0, 4, 0}, 4, "111010"},
        {Action::KillItself, {4, 4, 1, 4, 4, 0}, 4, "110110"},
        {Action::MakeAndKill, {4, 4, 4, 4, 4, 0}, 5, "111110"},
        {Action::Make, {4, 4, 4, 4, 4, 3}, 6, "111111"},
        {Action::KillAll, {1, 1, 1, 0, 0, 0}, 0, "000000"},
        {Action::Sequence, {4, 4, 4, 3, 4, 0}, 5, "111110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // The counters left from the previous case refer to its `steps` vector, which no longer
        // exists, so they must be killed before anything is stepped again.
        tweens.KillAll();
        Step(0);
        std::vector<int> steps(6, 0);
        std::vector<Tween> t(6);
        auto counter = [&](int i) {
            // The 10 s delay far outlasts the half second each case runs, so a counter ends only
            // when the action ends it. The index is captured by value because the lambda outlives
            // the call.
            return tweens.DelayedCall(10, [] {}).OnUpdate([&steps, i] { ++steps[i]; });
        };
        bool acted = false;
        for (int i = 0; i < 5; ++i)
            t[i] = counter(i);
        // Takes the place of the callback set by counter, which is why this one has to count its
        // own step: the expected total for t2 is 4, not 8.
        t[2].OnUpdate([&] {
            ++steps[2];
            // Limits the action to the first update; the later ones only count.
            if (acted) return;
            acted = true;
            switch (c.action) {
                case Action::KillEarlier:
                    t[0].Kill();
                    break;
                case Action::KillLater:
                    t[3].Kill();
                    break;
                case Action::KillItself:
                    t[2].Kill();
                    break;
                case Action::MakeAndKill:
                    counter(5).Kill();
                    break;
                case Action::Make:
                    t[5] = counter(5);
                    break;
                case Action::KillAll:
                    tweens.KillAll();
                    break;
                case Action::Sequence:
                    // Takes t3 over before its own turn in this update, and the sequence first
                    // steps in the next one, hence 3 steps instead of 4. The sequence and the
                    // tween inside it count as one active tween, which keeps the total at 5.
                    tweens.NewSequence().Append(t[3]);
                    break;
            }
        });
        Step(0.1f, 4);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(tweens.ActiveCount(), c.active);
        // Ended slots are handed out again without disturbing those still running.
        for (int i = 0; i < 4; ++i)
            tweens.DelayedCall(0, [] {});
        // The four zero-length calls end in this update, and each tween still running must gain
        // exactly one step from it.
        Step(0.1f);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(steps[i], c.steps[i] + (c.running[i] == '1' ? 1 : 0)) << i;
    }
}

TEST_F(TweenManagerTest, ATweenMayKillOrCompleteItselfFromItsCallbacks) {
    float value = 0;
    int completed = 0;
    // Both callbacks capture the handle by reference, so it has to exist before the tween is made
    // and assigned to it.
    Tween self;
    self = ToValue(value, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        // True on the second step, when the value is 0.4. The tween then completes inside its own
        // update, and OnComplete kills it on top of that; the third step finds it ended.
        if (value > 0.3f) self.Complete();
    });
    self.OnComplete([&] {
        ++completed;
        self.Kill();
    });
    Step(0.2f, 3);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenManagerTest, TweensEveryValueType) {
    int coins = 100;
    glm::vec2 v2(0);
    glm::vec3 v3(0);
    glm::vec4 colour(1, 1, 1, 0);
    glm::quat q(1, 0, 0, 0);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    tweens.To([&] { return coins; }, [&](int v) { coins = v; }, 151, 1).SetEase(Ease::Linear);
    tweens.To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -2), 1)
        .SetEase(Ease::Linear);
    // Here the getter returns a reference and the setter takes one, and the animated type must
    // still come out as a plain vec3.
    tweens
        .To([&]() -> const glm::vec3& { return v3; }, [&](const glm::vec3& v) { v3 = v; },
            glm::vec3(1, 2, 3), 1)
        .SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0, 0, 1), 1)
        .SetEase(Ease::Linear);
    tweens.To([&] { return q; }, [&](glm::quat v) { q = v; }, quarter, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(coins, 126) << "125.5 rounds to the nearest";
    EXPECT_EQ(v2, glm::vec2(1, -1));
    EXPECT_EQ(v3, glm::vec3(0.5f, 1, 1.5f));
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
    Step(0.5f);
    EXPECT_EQ(coins, 151);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product matters.
    EXPECT_NEAR(std::abs(glm::dot(q, quarter)), 1.0f, 1e-6f);
}

TEST_F(TweenManagerTest, ExplicitValueTypeConvertsTheEndValue) {
    float value = 0;
    // The end value is an int while the variable is a float; naming the type makes the tween run
    // on floats.
    tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 2, 1);
    Step(1);
    EXPECT_EQ(value, 2);
}

TEST_F(TweenManagerTest, QuaternionsTakeTheShortWay) {
    glm::quat q = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
    const glm::quat to = glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0));
    tweens.To([&] { return q; }, [&](glm::quat v) { q = v; }, to, 1).SetEase(Ease::Linear);
    Step(0.5f);
    // Halfway through the 20 degrees across 180, not the 340 through 0.
    EXPECT_NEAR(std::abs((q * glm::vec3(0, 0, 1)).z), 1.0f, 1e-4f);
    // A half turn about y sends +z to -z. The check above accepts either sign, so this one rules
    // out the long way round, which would pass through 0 degrees and give +1.
    EXPECT_LT((q * glm::vec3(0, 0, 1)).z, 0.0f);
}

TEST_F(TweenManagerTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // after each 0.5 s step, a tween 0 → 1 over 1 s
    };
    // A step that lands on the end of a loop shows that loop's end value, not the next one's
    // start. Incremental loops go on from where the last one ended, so they run 0 to 1, 1 to 2 and
    // 2 to 3. A count of -1 repeats for ever.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
        {LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
        {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        float value = 0;
        Tween t = ToValue(value, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(0.5f);
            seen.push_back(value);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << i;
        // One loop takes two steps, so after five steps a tween of 2 loops has ended (4 steps) and
        // one of 3 loops is still running (6 steps).
        EXPECT_EQ(t.IsActive(), c.loops < 0 || c.loops * 2 > static_cast<int>(seen.size()));
        // The tween writes to `value`, which goes out of scope with this case, so it must not
        // survive into the next one.
        t.Kill();
    }
}

TEST_F(TweenManagerTest, InfiniteYoyoRunsOnAndCompletesOnItsEndValue) {
    float value = 0.5f;
    int completed = 0;
    Tween t = ToValue(value, 1.5f, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    EXPECT_TRUE(std::isinf(t.Duration(true)));
    // About a thousand one-second loops; the value has to stay between the two ends however long
    // the tween has run.
    Step(0.1f, 10000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(value, 0.5f);
    EXPECT_LE(value, 1.5f);
    Step(1.5f);  // into a backward loop
    // There is no last loop to jump to, so Complete uses the tween's end value, 1.5, although the
    // current loop was heading back to 0.5.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenManagerTest, YoyoPlaysItsEaseBackwards) {
    float value = 0;
    ToValue(value, 1, 1).SetLoops(2, LoopType::Yoyo);  // OutQuad
    Step(1.25f);
    // 0.25 s into the backward loop the progress is 0.75, which OutQuad turns into 0.9375. Easing
    // afresh from the far end would give 1 - 0.4375 = 0.5625.
    EXPECT_FLOAT_EQ(value, EaseProgress(Ease::OutQuad, 0.75f));
}

TEST_F(TweenManagerTest, RealTimeTweensIgnoreTheTimeScale) {
    Scene scene;
    float scaled = 0, real = 0;
    float* s = &scaled;
    float* r = &real;
    scene.tweens.To([s] { return *s; }, [s](float v) { *s = v; }, 1, 1).SetEase(Ease::Linear);
    scene.tweens.To([r] { return *r; }, [r](float v) { *r = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    scene.time.timeScale = 0;
    scene.Step(0.25);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.25f);
    // At double speed the scaled tween covers 0.5 s in this quarter second, while the real one
    // only goes from 0.25 to 0.5.
    scene.time.timeScale = 2;
    scene.Step(0.25);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenManagerTest, PausedTweensHoldUntilPlayed) {
    float value = 0;
    Tween t = ToValue(value, 1, 1).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The second spent paused is left out: 0.25 + 0.25.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenManagerTest, BigStepsCompleteOnceAndLeftoverDelayCarriesOver) {
    float value = 0;
    int completed = 0;
    ToValue(value, 1, 0.2f).SetLoops(3).OnComplete([&] { ++completed; });
    // Far more than the 0.6 s that three loops take. The tween stops on its end value, and
    // OnComplete runs once, not once per loop.
    Step(10);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 1);

    float late = 0;
    ToValue(late, 1, 1).SetEase(Ease::Linear).SetDelay(0.3f);
    // 0.3 s of the step finishes the delay and the remaining 0.2 s moves the tween within the same
    // update.
    Step(0.5f);
    EXPECT_FLOAT_EQ(late, 0.2f);
}

TEST_F(TweenManagerTest, KillAndCompleteByTarget) {
    int a = 0, b = 0;
    float x = 0, y = 0, z = 0;
    int completedX = 0;
    ToValue(x, 1, 1).SetTarget(&a).OnComplete([&] { ++completedX; });
    ToValue(y, 1, 1).SetTarget(&a);
    Tween other = ToValue(z, 1, 3).SetTarget(&b);
    Step(0.5f);
    const float yBefore = y;
    // The result is the number of tweens ended. Only the first two carry this target, and without
    // the `true` argument they stop where they are and skip OnComplete.
    EXPECT_EQ(tweens.Kill(&a), 2);
    Step(0.5f);
    EXPECT_EQ(y, yBefore);
    EXPECT_EQ(completedX, 0);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.Kill(&a), 0);
    EXPECT_EQ(tweens.Kill(nullptr), 0);

    ToValue(x, 5, 1).SetTarget(&a).OnComplete([&] { ++completedX; });
    EXPECT_EQ(tweens.Complete(&a), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(completedX, 1);
    // With `true` the tween completes before it ends, so z reaches 1 although only one of its
    // three seconds has passed.
    EXPECT_EQ(tweens.Kill(&b, true), 1);
    EXPECT_EQ(z, 1);
}

TEST_F(TweenManagerTest, KillByTargetFollowsRetargetingAndEndedTweens) {
    int a = 0, b = 0;
    float x = 0, y = 0;
    Tween moved = ToValue(x, 1, 1).SetTarget(&a);
    ToValue(y, 1, 0).SetTarget(&a);
    // Setting a target replaces the former one, so a kill by `a` must no longer find this tween.
    moved.SetTarget(&b);
    Step(0);  // the second one ends
    EXPECT_EQ(tweens.Kill(&a), 0);
    // Killing one tween from another's OnKill while both are being killed by target.
    Tween second;
    ToValue(x, 2, 1).SetTarget(&b).OnKill([&] { second.Kill(); });
    second = ToValue(y, 2, 1).SetTarget(&b);
    // Three tweens carry this target, but the last is ended by the callback of the one before it,
    // so the call itself counts only two.
    EXPECT_EQ(tweens.Kill(&b), 2) << "the second ended inside the first one's OnKill";
    EXPECT_FALSE(moved.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllRunsOnKillAndEmptiesTheManager) {
    float v = 0;
    int killed = 0;
    for (int i = 0; i < 5; ++i)
        ToValue(v, 1, 1).OnKill([&] { ++killed; });
    // The sequence and its child add one to the active count, and the child's own OnKill still
    // runs, giving 6 in both checks.
    tweens.NewSequence().Append(ToValue(v, 2, 1).OnKill([&] { ++killed; }));
    EXPECT_EQ(tweens.ActiveCount(), 6);
    tweens.KillAll();
    EXPECT_EQ(killed, 6);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, DelayedCallIsATimer) {
    int fired = 0;
    Tween timer = tweens.DelayedCall(0.5f, [&] { ++fired; });
    Step(0.3f);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.3f);
    Step(0.3f);
    EXPECT_EQ(fired, 1);

    time.timeScale = 0;
    tweens.DelayedCall(
        0.5f, [&] { ++fired; }, true);
    // Scaled time stands still here; the timer fires because the `true` above makes it count real
    // time, the second argument.
    tweens.Update(0, 0.6f);
    EXPECT_EQ(fired, 2);
}

TEST_F(TweenManagerTest, PoolIsPreallocatedAndDoublesWhenFull) {
    // The capacity is the sum of both numbers, 2500 + 100.
    tweens.SetCapacity(2500, 100);
    EXPECT_EQ(tweens.Capacity(), 2600);
    tweens.SetCapacity(10, 10);
    EXPECT_EQ(tweens.Capacity(), 2600) << "never shrinks";
    // One more value than there are slots, so the last tween forces the pool to double from 2600
    // to 5200. The first and last values are checked later to show that tweens made before and
    // after the growth both finish.
    std::vector<float> values(2601);
    for (float& v : values)
        ToValue(v, 1, 1);
    EXPECT_EQ(tweens.Capacity(), 5200);
    EXPECT_EQ(tweens.ActiveCount(), 2601);
    Step(1);
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, EndedSlotsAreReused) {
    float v = 0;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 50; ++i)
            ToValue(v, 1, 0);
        Step(0);
    }
    // 500 tweens were made but no more than 50 lived at once, so 64 slots are enough as long as
    // ended ones are handed out again.
    EXPECT_EQ(tweens.Capacity(), 64);
}

TEST_F(TweenManagerTest, BadNumbersNeverBreakTheManager) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float a = 0, b = 0;
    int completed = 0;
    ToValue(a, 1, nan).SetDelay(-1).OnComplete([&] { ++completed; });
    ToValue(b, 1, -5).SetEase(Ease::OutBack, nan, nan).OnComplete([&] { ++completed; });
    // A negative step must still let both tweens finish, since their durations count as zero.
    Step(-1);
    EXPECT_EQ(completed, 2) << "invalid durations count as zero";
    float c = 0;
    ToValue(c, 1, 1).SetEase(Ease::Linear);
    // Neither a NaN nor an infinite delta may move the tween or spoil its clock: the next half
    // second has to bring it to exactly 0.5.
    tweens.Update(nan, std::numeric_limits<float>::infinity());
    Step(0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenManagerTest, CoinCounterCompletedByTheNextChange) {
    // The profile's coin counter: an int tween with Flash, completed before the next one starts.
    int coins = 100;
    std::vector<int> shown;
    Tween coinsTween;
    auto change = [&](int by) {
        // Must come before the new end value is worked out from `coins`. Completing gives 150 - 30
        // = 120; without it the second change would start from the 120 on show and aim for 90.
        if (coinsTween.IsActive()) coinsTween.Complete();
        coinsTween = tweens.To([&] { return coins; }, [&](int v) { coins = v; }, coins + by, 0.5f)
                         .SetEase(Ease::Flash)
                         .OnUpdate([&] { shown.push_back(coins); });
    };
    change(50);
    // 0.2 s of 0.5 s is 40% of the way, so 100 + 50 * 0.4 = 120.
    Step(0.1f, 2);
    EXPECT_EQ(coins, 120) << "counts up in a straight line";
    change(-30);
    EXPECT_EQ(coins, 150) << "the first change completed at once";
    Step(0.1f, 5);
    EXPECT_EQ(coins, 120);
    // Only the first three values shown are compared, because the counter falls towards 120 after
    // the second change.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_GT(shown[i], shown[i - 1]);
}

TEST_F(TweenManagerTest, TransformShortcutsTargetTheTransform) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    parent.transform.SetLocalPosition(glm::vec3(10, 0, 0));
    Transform& t = child.transform;
    TweenManager& tw = scene.tweens;

    // Scene frames are clamped to a third of a second, so time goes in quarters.
    auto seconds = [&](int quarters) {
        for (int i = 0; i < quarters; ++i)
            scene.Step(0.25);
    };
    // The target is in world space. The child starts at x 10 through its parent, so halfway to 12
    // it is at 11, which is 1 in local space.
    tw.Move(t, glm::vec3(12, 4, 0), 1).SetEase(Ease::Linear);
    tw.Scale(t, 3.0f, 1).SetEase(Ease::Linear);
    seconds(2);
    EXPECT_NEAR(t.position().x, 11, 1e-5f);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-5f) << "world position, through the parent";
    EXPECT_EQ(t.localScale(), glm::vec3(2));
    // Both shortcuts set the transform as their target, so one call ends the two of them and
    // leaves the transform free for the next tweens.
    EXPECT_EQ(tw.Kill(&t), 2);

    tw.LocalMoveY(t, 6, 1).SetEase(Ease::Linear);
    tw.MoveX(t, 20, 1).SetEase(Ease::Linear);
    seconds(4);
    EXPECT_NEAR(t.localPosition().y, 6, 1e-5f);
    EXPECT_NEAR(t.position().x, 20, 1e-4f);

    // A turn through 350 degrees on the way, against 10 the short way.
    tw.LocalRotate(t, glm::vec3(0, 350, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    seconds(2);
    // Half of the full 350 degrees, as FastBeyond360 does not shorten the turn.
    EXPECT_NEAR(t.localEulerAngles().y, 175, 1e-2f);
    tw.Kill(&t);
    // The killed turn stopped at 175 degrees, so the rotation is reset to give the next one the
    // same start.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    tw.LocalRotate(t, glm::vec3(0, 350, 0), 1).SetEase(Ease::Linear);
    seconds(2);
    // The short way from 0 to 350 is 10 degrees backwards; half of it is -5, read back as 355.
    EXPECT_NEAR(t.localEulerAngles().y, 355, 1e-2f);
}

}  // namespace
}  // namespace engine
