/*
 * Drives routines through real Scene objects and checks when they resume, when they end and when
 * their frames are destroyed. A routine is started through a component or directly on
 * scene.routines, Scene::Step then advances the frames by a chosen dt, and the routine bodies
 * report through pointers to counters, flags and logs. Locals such as Alive and Farewell report
 * the destruction of a frame, which nothing else would show. Routines still waiting when a scene
 * ends are destroyed with it, so whatever such destructors write to must be declared before the
 * scene.
 */
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Owns routines and nothing else.
class Owner : public Component {};

// Tells from outside whether a routine's frame still exists.
class Alive {
public:
    explicit Alive(bool* flag) : flag_(flag) { *flag_ = true; }
    ~Alive() { *flag_ = false; }
    // A copy's destructor would clear the flag while the original still lived, so copying is ruled
    // out.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;

private:
    bool* flag_;
};

// Stamps an entry with the frame count at the moment of the call, as in "update 2", so that
// comparing one Log checks order and frame together.
std::string At(const std::string& what, const Time* time) {
    return what + " " + std::to_string(time->frameCount);
}

// Leaves *frame untouched until the wait ends, so a caller's initial 0 reads as "still waiting".
// The wait is taken by value and so lives in the coroutine's frame across the suspension.
template <typename Wait>
Routine MarkFrameAfter(Wait wait, const Time* time, long* frame) {
    co_await wait;
    *frame = time->frameCount;
}

// Waits before it counts, so the start adds nothing and n full ticks give n. It has no end of its
// own: its frame goes when the routine is stopped or the scene is torn down.
Routine EveryFrame(int* ticks, bool* alive) {
    Alive a(alive);
    for (;;) {
        co_await WaitForNextFrame{};
        ++*ticks;
    }
}

void StepFrames(Scene& scene, int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        scene.Step(dt);
}

// At scale 0.5 a 0.125 s frame adds 0.0625 s of game time, so 0.5 s takes 8 frames, while real
// time takes 4 at any scale. These durations are exact in binary, so no rounding can shift the
// expected frame.
TEST(RoutineWaitTest, GameSecondsFollowTimeScaleAndRealSecondsDoNot) {
    struct Case {
        float timeScale;
        long gameFrame;  // 0: still waiting after 40 frames
        long realFrame;
    };
    // 0.125 s frames, a 0.5 s wait started before the first frame.
    const Case cases[] = {{1.0f, 4, 4}, {0.5f, 8, 4}, {0.0f, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Scene scene;
        scene.time.timeScale = c.timeScale;
        Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
        long game = 0;
        long real = 0;
        owner.StartCoroutine(MarkFrameAfter(WaitForSeconds(0.5f), &scene.time, &game));
        owner.StartCoroutine(MarkFrameAfter(WaitForSecondsRealtime(0.5f), &scene.time, &real));
        StepFrames(scene, 40, 0.125);
        EXPECT_EQ(game, c.gameFrame);
        EXPECT_EQ(real, c.realFrame);
    }
}

class FixedCounter : public FixedStepSystem {
public:
    int steps = 0;
    void FixedStep() override { ++steps; }
};

// Notes the system's step count at each resumption. One resumption per step, after the system has
// run, gives 1, 2, 3 and so on; resuming before the system would start the list at 0.
Routine RecordFixedSteps(const FixedCounter* counter, std::vector<int>* seen) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        seen->push_back(counter->steps);
    }
}

// Starts a fixed-step wait from its Update on the given frame.
class FixedWaiterAt : public Component {
public:
    FixedWaiterAt(long frame, const FixedCounter* counter) : frame_(frame), counter_(counter) {}
    long resumedFrame = 0;
    int stepsAtResume = 0;
    int stepsAtStart = 0;

    void Update() override {
        if (scene().time.frameCount != frame_) return;
        // Read before the start, so that stepsAtResume can be compared with the count as it stood
        // when the wait began.
        stepsAtStart = counter_->steps;
        StartCoroutine(Wait());
    }

private:
    Routine Wait() {
        co_await WaitForFixedUpdate{};
        resumedFrame = scene().time.frameCount;
        stepsAtResume = counter_->steps;
    }
    long frame_;
    const FixedCounter* counter_;
};

Routine CountSeconds(int count, int* done) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSecondsRealtime(1.0f);
        ++*done;
    }
}

Routine CountGameSeconds(int count, int* done) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds(1.0f);
        ++*done;
    }
}

// A chain of one-second waits, as a level timer is, ends on the frame its seconds are up: 59
// waits at 60 frames a second take 3540 frames, not a frame more per wait.
TEST(RoutineWaitTest, AChainOfOneSecondWaitsTakesExactlyItsFrames) {
    // Frame lengths such as 1/60 have no exact binary form, so small errors add up over the chain;
    // several rates give them different chances to cost a frame.
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0}) {
        Scene scene;
        Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
        scene.FlushCreated();
        scene.Step(dt);  // the chain starts later than frame 0
        int real = 0, game = 0;
        scene.routines.Start(&owner, CountSeconds(59, &real));
        scene.routines.Start(&owner, CountGameSeconds(59, &game));
        // The quotient may land just beside a whole number, so it is rounded, not cut off: 3540,
        // 1770 and 8496 frames for the three rates.
        const long frames = std::lround(59 / dt);
        // Stopping one frame short must show 58 waits done and the next step 59. The two checks
        // together pin the last frame from both sides, so a chain that ends early fails as surely
        // as a late one.
        StepFrames(scene, static_cast<int>(frames) - 1, dt);
        EXPECT_EQ(real, 58) << dt;
        EXPECT_EQ(game, 58) << dt;
        scene.Step(dt);
        EXPECT_EQ(real, 59) << dt;
        EXPECT_EQ(game, 59) << dt;
    }
}

// A 0.05 s frame holds 2.5 steps of 0.02 s, so single frames take 2 or 3 steps, and 20 frames, 1 s
// in all, take about 50. The tolerance of 1 leaves room for rounding at the end.
TEST(RoutineWaitTest, FixedUpdateResumesOncePerFixedStepAfterItsSystems) {
    Scene scene;
    scene.time.fixedDeltaTime = 0.02f;
    FixedCounter counter;
    scene.AddFixedStepSystem(&counter);
    Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
    FixedWaiterAt& late = scene.CreateObject("late").AddComponent<FixedWaiterAt>(3, &counter);
    std::vector<int> seen;
    owner.StartCoroutine(RecordFixedSteps(&counter, &seen));

    int before = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        scene.Step(0.05);
        const int steps = counter.steps - before;
        before = counter.steps;
        EXPECT_TRUE(steps == 2 || steps == 3) << "frame " << frame << ": " << steps;
    }
    // Equal sizes rule out skipped and doubled resumptions, and the loop below then checks that
    // each one came after its own step's count.
    ASSERT_EQ(seen.size(), static_cast<size_t>(counter.steps));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
    EXPECT_NEAR(counter.steps, 50, 1);

    EXPECT_EQ(late.resumedFrame, 4) << "a wait begun in Update resumes in the next frame";
    // Frame 3 has had its fixed steps by the time Update runs, so the wait must end on the very
    // first step of frame 4, one more than the count at the start.
    EXPECT_EQ(late.stepsAtResume, late.stepsAtStart + 1);
}

// Journals its Update and LateUpdate, and starts a routine on frame 1 that journals three
// frames in a row.
class FrameProbe : public Component {
public:
    explicit FrameProbe(Log* log) : log_(log) {}
    void Update() override {
        log_->push_back(At("update", &scene().time));
        // StartCoroutine runs the body up to its first wait before it returns, which puts "routine
        // 1" between "update 1" and "late 1".
        if (scene().time.frameCount == 1) StartCoroutine(ThreeFrames());
    }
    void LateUpdate() override { log_->push_back(At("late", &scene().time)); }

private:
    Routine ThreeFrames() {
        // The third pass also ends in a wait, so the routine finishes in frame 4 without an entry
        // there.
        for (int i = 0; i < 3; ++i) {
            log_->push_back(At("routine", &scene().time));
            co_await WaitForNextFrame{};
        }
    }
    Log* log_;
};

Routine FixedThenNextFrame(const Time* time, long* fixedFrame, long* nextFrame) {
    co_await WaitForFixedUpdate{};
    *fixedFrame = time->frameCount;
    co_await WaitForNextFrame{};
    *nextFrame = time->frameCount;
}

TEST(RoutineWaitTest, NextFrameResumesAfterUpdateOfTheFollowingFrameOnly) {
    Scene scene;
    Log log;
    scene.CreateObject("p").AddComponent<FrameProbe>(&log);
    StepFrames(scene, 4, 0.05);
    // In frames 2 and 3 the routine's entry sits between the component's Update and LateUpdate,
    // which fixes the place of the next-frame tick within a frame.
    EXPECT_EQ(log, (Log{"update 1", "routine 1", "late 1", "update 2", "routine 2", "late 2",
                        "update 3", "routine 3", "late 3", "update 4", "late 4"}));

    Scene fixed;
    Owner& owner = fixed.CreateObject("o").AddComponent<Owner>();
    long fixedFrame = 0;
    long nextFrame = 0;
    owner.StartCoroutine(FixedThenNextFrame(&fixed.time, &fixedFrame, &nextFrame));
    // This scene keeps its default fixed step length, so the expected 1 relies on frame 1 running
    // at least one fixed step.
    StepFrames(fixed, 3, 0.05);
    EXPECT_EQ(fixedFrame, 1);
    EXPECT_EQ(nextFrame, 2) << "a frame wait begun in a fixed step skips that frame's tick";
}

Routine Inner(Log* log, const Time* time, bool* alive) {
    Alive a(alive);
    log->push_back(At("inner begins", time));
    co_await WaitForNextFrame{};
    co_await WaitForNextFrame{};
    log->push_back(At("inner ends", time));
}

Routine Outer(Log* log, const Time* time, bool* outerAlive, bool* innerAlive) {
    Alive a(outerAlive);
    log->push_back(At("outer begins", time));
    // The Routine returned by Inner is a temporary that lives in this coroutine's frame until the
    // co_await is done, so the inner routine's lifetime hangs on the outer one's.
    co_await Inner(log, time, innerAlive);
    log->push_back(At("outer resumes", time));
    co_await WaitForNextFrame{};
    log->push_back(At("outer ends", time));
}

Routine NoWait(Log* log) {
    log->push_back("no wait");
    co_return;
}

Routine OuterOfNoWait(Log* log) {
    Routine inner = NoWait(log);
    // Awaits a named Routine, where the other nesting helpers await a temporary. NoWait never
    // suspends, so this routine must go on without any tick.
    co_await inner;
    log->push_back("after no wait");
}

Routine ThrowAfterAFrame() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("inner failed");
}

Routine ThrowAtOnce() {
    throw std::logic_error("at once");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave a
    // plain function call before any Routine existed.
    co_return;
}

// Catches an inner exception from both places it can arise: during the inner routine's first run,
// and after a tick has resumed it. The last wait shows that the outer routine can still be
// scheduled after catching.
Routine CatchInner(Log* log) {
    try {
        co_await ThrowAtOnce();
    } catch (const std::logic_error& e) {
        log->push_back(e.what());
    }
    try {
        co_await ThrowAfterAFrame();
    } catch (const std::runtime_error& e) {
        log->push_back(e.what());
    }
    co_await WaitForNextFrame{};
    log->push_back("outer goes on");
}

Routine Count(long* n) {
    ++*n;
    co_return;
}

// Each inner routine ends without waiting, so the whole loop runs inside the call that starts it.
Routine ManyInstantInners(long* n, long count) {
    for (long i = 0; i < count; ++i)
        co_await Count(n);
}

Routine Innermost(Log* log, const Time* time) {
    co_await WaitForNextFrame{};
    log->push_back(At("innermost", time));
}

Routine Middle(Log* log, const Time* time) {
    co_await Innermost(log, time);
    log->push_back(At("middle", time));
}

Routine Top(Log* log, const Time* time) {
    co_await Middle(log, time);
    log->push_back(At("top", time));
}

TEST(RoutineNestingTest, OuterResumesInTheTickTheInnerEnds) {
    Scene scene;
    Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
    Log log;
    bool outerAlive = false;
    bool innerAlive = false;
    owner.StartCoroutine(Outer(&log, &scene.time, &outerAlive, &innerAlive));
    EXPECT_EQ(log, (Log{"outer begins 0", "inner begins 0"})) << "both run at once";
    StepFrames(scene, 4, 0.05);
    // The inner routine waits twice from frame 0 and ends in frame 2. The outer resumes in that
    // same frame, then waits once more and ends in frame 3.
    EXPECT_EQ(log, (Log{"outer begins 0", "inner begins 0", "inner ends 2", "outer resumes 2",
                        "outer ends 3"}));
    EXPECT_FALSE(outerAlive);
    EXPECT_FALSE(innerAlive);

    Log immediate;
    const RoutineHandle h = owner.StartCoroutine(OuterOfNoWait(&immediate));
    EXPECT_EQ(immediate, (Log{"no wait", "after no wait"}));
    // The routine finished inside StartCoroutine, so its handle is already that of an ended
    // routine when the caller first sees it.
    EXPECT_FALSE(scene.routines.IsRunning(h));

    Log chain;
    owner.StartCoroutine(Top(&chain, &scene.time));
    scene.Step(0.05);
    // Four frames have gone by, so this step is frame 5. One ended wait must carry through all
    // three levels in a single tick, from the inside out.
    EXPECT_EQ(chain, (Log{"innermost 5", "middle 5", "top 5"}));
}

TEST(RoutineNestingTest, InnersThatEndAtOnceDoNotDeepenTheStack) {
    Scene scene;
    long n = 0;
    // If each finished inner routine resumed its awaiter from within its own call, 200000 of them
    // would nest that deep and could exhaust the stack. No Step is needed, as nothing here waits.
    scene.routines.StartAsync(ManyInstantInners(&n, 200000));
    EXPECT_EQ(n, 200000);
}

TEST(RoutineNestingTest, StoppingTheOuterDestroysTheInner) {
    Scene scene;
    Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
    Log log;
    bool outerAlive = false;
    bool innerAlive = false;
    const RoutineHandle h =
        owner.StartCoroutine(Outer(&log, &scene.time, &outerAlive, &innerAlive));
    // After one step the inner routine is in its second wait, so the stop meets a chain that is
    // suspended at both levels. Neither frame may log anything more, however many frames follow.
    scene.Step(0.05);
    owner.StopCoroutine(h);
    EXPECT_FALSE(outerAlive);
    EXPECT_FALSE(innerAlive);
    StepFrames(scene, 4, 0.05);
    EXPECT_EQ(log, (Log{"outer begins 0", "inner begins 0"}));
}

TEST(RoutineNestingTest, ExceptionsReachTheAwaiterOrLeaveTheTick) {
    Scene scene;
    Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
    Log log;
    owner.StartCoroutine(CatchInner(&log));
    StepFrames(scene, 3, 0.05);
    // "at once" is logged during the start, "inner failed" in frame 1 and "outer goes on" in frame
    // 2.
    EXPECT_EQ(log, (Log{"at once", "inner failed", "outer goes on"}));

    const RoutineHandle h = owner.StartCoroutine(ThrowAfterAFrame());
    // With no awaiter to take it, the exception passes out of Step. The failed routine must be
    // gone afterwards and the next Step must work as usual.
    EXPECT_THROW(scene.Step(0.05), std::runtime_error);
    EXPECT_FALSE(scene.routines.IsRunning(h));
    EXPECT_NO_THROW(scene.Step(0.05));

    // Here the body throws before its first wait, so the exception comes out of StartCoroutine
    // itself and no handle is returned. The count of 0 shows that no entry stays behind.
    EXPECT_THROW(owner.StartCoroutine(ThrowAtOnce()), std::logic_error);
    EXPECT_EQ(scene.routines.RunningCount(), 0u);
}

TEST(RoutineStopTest, StopByHandleDestroysWithoutResuming) {
    // These live outside the block because the last routine is still waiting when the scene ends,
    // and its Alive then writes to the flag.
    bool alive = false;
    int ticks = 0;
    int otherTicks = 0;
    bool otherAlive = false;
    {
        Scene scene;
        Owner& owner = scene.CreateObject("o").AddComponent<Owner>();
        const RoutineHandle h = owner.StartCoroutine(EveryFrame(&ticks, &alive));
        StepFrames(scene, 2, 0.05);
        EXPECT_TRUE(scene.routines.IsRunning(h));
        owner.StopCoroutine(h);
        EXPECT_FALSE(alive) << "the frame is gone at once";
        EXPECT_FALSE(scene.routines.IsRunning(h));
        StepFrames(scene, 2, 0.05);
        EXPECT_EQ(ticks, 2);
        // Stopping an ended routine again, or an empty handle, must do nothing.
        owner.StopCoroutine(h);
        owner.StopCoroutine(RoutineHandle{});

        // The stale handle names a reused slot now, and must leave its new routine alone.
        const RoutineHandle other = owner.StartCoroutine(EveryFrame(&otherTicks, &otherAlive));
        // Confirms that the slot really was reused; otherwise the next stop would prove nothing.
        // The old handle must be told apart by more than its slot number.
        EXPECT_EQ(other.slot, h.slot);
        owner.StopCoroutine(h);
        EXPECT_TRUE(scene.routines.IsRunning(other));

        owner.StartCoroutine(EveryFrame(&ticks, &alive));
        scene.Step(0.05);
        EXPECT_TRUE(alive);
    }
    EXPECT_FALSE(alive) << "teardown destroys waiting routines";
}

TEST(RoutineStopTest, DeactivationStopsTheObjectsRoutinesAndOnlyThose) {
    enum class Action { DeactivateObject, DeactivateParent, DisableComponent };
    struct Case {
        Action action;
        bool stops;
    };
    const Case cases[] = {{Action::DeactivateObject, true},
                          {Action::DeactivateParent, true},
                          {Action::DisableComponent, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Declared before the scene: its teardown destroys the frames that point at them.
        int ownTicks = 0, otherTicks = 0, asyncTicks = 0;
        bool ownAlive = false, otherAlive = false, asyncAlive = false;
        Scene scene;
        GameObject& parent = scene.CreateObject("parent");
        GameObject& child = scene.CreateObject("child", &parent);
        Owner& owner = child.AddComponent<Owner>();
        Owner& bystander = scene.CreateObject("bystander").AddComponent<Owner>();
        const RoutineHandle own = owner.StartCoroutine(EveryFrame(&ownTicks, &ownAlive));
        bystander.StartCoroutine(EveryFrame(&otherTicks, &otherAlive));
        scene.routines.StartAsync(EveryFrame(&asyncTicks, &asyncAlive));
        scene.Step(0.05);

        switch (c.action) {
            case Action::DeactivateObject:
                child.SetActive(false);
                break;
            case Action::DeactivateParent:
                parent.SetActive(false);
                break;
            case Action::DisableComponent:
                owner.SetEnabled(false);
                break;
        }
        EXPECT_EQ(scene.routines.IsRunning(own), !c.stops);
        EXPECT_EQ(ownAlive, !c.stops);
        // Both objects are made active again whichever case ran. The disabled component is not
        // enabled again, so its 4 ticks, 1 before and 3 after, show that a routine runs on while
        // its component is disabled.
        child.SetActive(true);
        parent.SetActive(true);
        StepFrames(scene, 3, 0.05);
        EXPECT_EQ(ownTicks, c.stops ? 1 : 4) << "reactivation does not bring routines back";
        EXPECT_EQ(otherTicks, 4);
        EXPECT_EQ(asyncTicks, 4);
    }
}

// Logs its name when its frame is destroyed, and may stop another routine from there.
class Farewell {
public:
    Farewell(std::string name, Log* log, RoutineScheduler* scheduler, RoutineHandle* victim)
        : name_(std::move(name)), log_(log), scheduler_(scheduler), victim_(victim) {}
    ~Farewell() {
        log_->push_back(name_);
        // The handle is read only now, through the pointer, so a routine can name a victim that is
        // started after it. A null victim means only the name is logged.
        if (victim_) scheduler_->Stop(*victim_);
    }
    Farewell(const Farewell&) = delete;
    Farewell& operator=(const Farewell&) = delete;

private:
    std::string name_;
    Log* log_;
    RoutineScheduler* scheduler_;
    RoutineHandle* victim_;
};

Routine WaitsForever(std::string name, Log* log, RoutineScheduler* scheduler,
                     RoutineHandle* victim) {
    Farewell f(std::move(name), log, scheduler, victim);
    for (;;)
        co_await WaitForNextFrame{};
}

TEST(RoutineStopTest, StopAllEndsTheOwnersRoutinesInStartOrder) {
    struct Case {
        const char* name;
        bool firstStopsThird;  // the first one's frame, destroyed, stops the owner's third
        bool stopSecondBefore;
        Log stopped;
    };
    // In the second case StopAll destroys a1 first, whose destructor stops a3, so a3 is logged
    // before a2. StopAll must cope with its owner's list changing under it and destroy no routine
    // twice. In the third, a2 goes first by its own Stop.
    const Case cases[] = {
        {"plain", false, false, {"a1", "a2", "a3"}},
        {"a destructor stops a later one", true, false, {"a1", "a3", "a2"}},
        {"one already stopped", false, true, {"a2", "a1", "a3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the handle come before the scene because the routines left waiting run
        // Farewell's destructor during teardown.
        Log log;
        RoutineHandle third;
        Scene scene;
        RoutineScheduler& r = scene.routines;
        Owner& a = scene.CreateObject("a").AddComponent<Owner>();
        Owner& b = scene.CreateObject("b").AddComponent<Owner>();
        // Interleaved with another owner's and an async one, over reused slots.
        r.StartAsync(WaitsForever("x", &log, &r, nullptr));
        // Starting and stopping this one leaves a free slot behind the async routine's, so slot
        // numbers need not follow start order for what comes next.
        r.Stop(a.StartCoroutine(WaitsForever("gone", &log, &r, nullptr)));
        a.StartCoroutine(WaitsForever("a1", &log, &r, c.firstStopsThird ? &third : nullptr));
        b.StartCoroutine(WaitsForever("b1", &log, &r, nullptr));
        const RoutineHandle second = a.StartCoroutine(WaitsForever("a2", &log, &r, nullptr));
        b.StartCoroutine(WaitsForever("b2", &log, &r, nullptr));
        third = a.StartCoroutine(WaitsForever("a3", &log, &r, nullptr));
        scene.Step(0.05);
        // Drops "gone", logged while setting up, so that only the stops under test are compared.
        log.clear();
        if (c.stopSecondBefore) r.Stop(second);
        r.StopAll(&a);
        EXPECT_EQ(log, c.stopped);
        EXPECT_EQ(r.RunningCount(), 3u) << "b1, b2 and the async one run on";

        // The owner starts again from an empty list; the other owner's list is untouched.
        log.clear();
        a.StartCoroutine(WaitsForever("a4", &log, &r, nullptr));
        // The second call finds nothing left to stop. The null call must not take the async
        // routine, which has no owner: "x" would then appear in the log.
        r.StopAll(&a);
        r.StopAll(&a);
        r.StopAll(nullptr);
        EXPECT_EQ(log, (Log{"a4"}));
        log.clear();
        b.gameObject().SetActive(false);
        // Deactivating the object also ends its routines in start order, and both are still there
        // after all the stops made for the other owner.
        EXPECT_EQ(log, (Log{"b1", "b2"}));
        log.clear();
    }
}

TEST(RoutineStopTest, NothingStartsOnAnInactiveObject) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Owner& owner = o.AddComponent<Owner>();
    scene.Step(0.05);
    o.SetActive(false);
    Log log;
    // NoWait logs before any wait, so the empty log shows that the body was not run at all, not
    // just left unscheduled.
    const RoutineHandle h = owner.StartCoroutine(NoWait(&log));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
}

Routine DelayThenMark(int ms, CancellationToken token, const Time* time, long* frame, bool* alive) {
    Alive a(alive);
    // When the token is cancelled the routine ends at this wait, so the line below never runs and
    // *frame keeps its old value. The locals are still destroyed, which clears the flag.
    co_await DelayRealtime(ms, token);
    *frame = time->frameCount;
}

Routine AwaitDelay(int ms, CancellationToken token, const Time* time, long* frame, bool* innerAlive,
                   Log* log) {
    co_await DelayThenMark(ms, token, time, frame, innerAlive);
    log->push_back("outer after inner");
}

TEST(RoutineCancellationTest, DelayResumesOnRealTimeUnlessCancelled) {
    Scene scene;
    scene.time.timeScale = 0;  // real time only
    CancellationTokenSource source;
    long done = 0, cancelled = 0, nestedFrame = 0;
    bool doneAlive = false, cancelledAlive = false, nestedAlive = false;
    Log log;
    scene.routines.StartAsync(DelayThenMark(250, source.Token(), &scene.time, &done, &doneAlive));
    CancellationTokenSource other;
    const RoutineHandle h = scene.routines.StartAsync(
        DelayThenMark(1000, other.Token(), &scene.time, &cancelled, &cancelledAlive));
    const RoutineHandle nested = scene.routines.StartAsync(
        AwaitDelay(1000, other.Token(), &scene.time, &nestedFrame, &nestedAlive, &log));

    scene.Step(0.125);
    // Cancel only records the request: the waiting frames stay until the scheduler next ticks, so
    // code that cancels cannot count on them being gone at once.
    other.Cancel();
    EXPECT_TRUE(other.IsCancellationRequested());
    EXPECT_TRUE(cancelledAlive) << "a cancelled wait ends in the scheduler's next tick";
    scene.Step(0.125);
    // 250 ms is two frames of 0.125 s, so the uncancelled delay ends in frame 2. The cancelled
    // ones end in the same step, although their 1000 ms are far from over.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(scene.routines.IsRunning(h));
    EXPECT_FALSE(scene.routines.IsRunning(nested));
    EXPECT_FALSE(cancelledAlive);
    EXPECT_FALSE(nestedAlive);
    // Ten more frames add 1.25 s, well past the 1000 ms delays, so a wait that had merely been put
    // off would have written its frame by now.
    StepFrames(scene, 10, 0.125);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(nestedFrame, 0);
    EXPECT_TRUE(log.empty()) << "the outer routine ends with the cancelled inner one";

    // Already cancelled: ends inside the start.
    const RoutineHandle late = scene.routines.StartAsync(
        DelayThenMark(0, other.Token(), &scene.time, &cancelled, &cancelledAlive));
    // Even a delay of 0 must not let the body go on once the token is cancelled.
    EXPECT_FALSE(scene.routines.IsRunning(late));
    EXPECT_FALSE(cancelledAlive);
    EXPECT_EQ(cancelled, 0);
}

Routine PollUntilCancelled(CancellationToken token, int* polls) {
    while (!token.IsCancellationRequested()) {
        ++*polls;
        co_await DelayRealtime(250, token);
    }
}

TEST(RoutineCancellationTest, ReplacingTheSourceLeavesOldTokensRunning) {
    Scene scene;
    CancellationTokenSource source;
    int polls = 0;
    const RoutineHandle h = scene.routines.StartAsync(PollUntilCancelled(source.Token(), &polls));
    EXPECT_EQ(polls, 1) << "the first check is immediate";
    // The old token must stay uncancelled both when its source is replaced and when the new source
    // is cancelled.
    source = CancellationTokenSource();
    source.Cancel();
    StepFrames(scene, 4, 0.125);
    // One poll at the start, then one every 250 ms, which is every second frame: at frames 0, 2
    // and 4.
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(scene.routines.IsRunning(h));
    // A token made without a source has nothing that could ever cancel it.
    EXPECT_FALSE(CancellationToken().CanBeCanceled());
}

// Starts, stops and deactivates from inside routine bodies.
class Juggler : public Component {
public:
    Log log;
    RoutineHandle first, second, self;

    Routine StartsAnother() {
        co_await WaitForNextFrame{};
        log.push_back(At("first starts second", &scene().time));
        // The new routine's body runs up to its first wait inside this call, so "second begins" is
        // logged before "first goes on".
        second = StartCoroutine(Second());
        log.push_back(At("first goes on", &scene().time));
    }
    Routine Second() {
        log.push_back(At("second begins", &scene().time));
        // A wait of 0 seconds is due at once, but begun during a tick it must hold until the next
        // one, or "second resumes" would carry frame 1.
        co_await WaitForSeconds(0);
        log.push_back(At("second resumes", &scene().time));
    }

    Routine StopsItself() {
        co_await WaitForNextFrame{};
        // A running frame cannot be destroyed under its own feet, so the stop takes effect at the
        // next co_await. The wait at the top also gives the caller time to store the handle in
        // self.
        StopCoroutine(self);
        log.push_back(At("runs on to its next wait", &scene().time));
        co_await WaitForNextFrame{};
        log.push_back("never");
    }

    Routine StopsTheSecond() {
        co_await WaitForNextFrame{};
        log.push_back(At("stops the second", &scene().time));
        StopCoroutine(second);
    }
    Routine Victim() {
        co_await WaitForNextFrame{};
        log.push_back("victim resumed");
    }

    Routine DeactivatesItsObject() {
        co_await WaitForNextFrame{};
        // Deactivation stops the routine that asked for it, with the same delay as a stop by its
        // own handle: the next entry is still logged.
        gameObject().SetActive(false);
        log.push_back(At("deactivated", &scene().time));
        co_await WaitForNextFrame{};
        log.push_back("never");
    }

    Routine Named(std::string name, bool frameFirst) {
        if (frameFirst) {
            co_await WaitForNextFrame{};
            // One frame of 0.125 s plus this wait ends at 0.25 s, the same moment as the single
            // wait in the other branch.
            co_await WaitForSeconds(0.125f);
        } else {
            co_await WaitForSeconds(0.25f);
        }
        log.push_back(At(name, &scene().time));
    }
};

TEST(RoutineFromInsideTest, StartedDuringATickWaitsForTheNextOne) {
    Scene scene;
    Juggler& j = scene.CreateObject("j").AddComponent<Juggler>();
    j.StartCoroutine(j.StartsAnother());
    StepFrames(scene, 3, 0.125);
    EXPECT_EQ(j.log, (Log{"first starts second 1", "second begins 1", "first goes on 1",
                          "second resumes 2"}));
}

TEST(RoutineFromInsideTest, StoppingItselfEndsAtTheNextWait) {
    Scene scene;
    Juggler& j = scene.CreateObject("j").AddComponent<Juggler>();
    j.self = j.StartCoroutine(j.StopsItself());
    scene.Step(0.125);
    // The step has taken the routine to its second wait, where it ended, so the later frames
    // cannot bring out "never".
    EXPECT_FALSE(scene.routines.IsRunning(j.self));
    StepFrames(scene, 2, 0.125);
    EXPECT_EQ(j.log, (Log{"runs on to its next wait 1"}));
    EXPECT_EQ(scene.routines.RunningCount(), 0u);
}

TEST(RoutineFromInsideTest, StoppedLaterInTheSameTickDoesNotResume) {
    Scene scene;
    Juggler& j = scene.CreateObject("j").AddComponent<Juggler>();
    // Started first and so resumed first: it stops the victim in the very tick in which the
    // victim's own wait is due.
    j.StartCoroutine(j.StopsTheSecond());
    j.second = j.StartCoroutine(j.Victim());
    StepFrames(scene, 2, 0.125);
    EXPECT_EQ(j.log, (Log{"stops the second 1"}));
}

TEST(RoutineFromInsideTest, DeactivatingItsOwnObjectEndsAtTheNextWait) {
    Scene scene;
    Juggler& j = scene.CreateObject("j").AddComponent<Juggler>();
    const RoutineHandle h = j.StartCoroutine(j.DeactivatesItsObject());
    scene.Step(0.125);
    EXPECT_FALSE(scene.routines.IsRunning(h));
    // Reactivating the object must not bring the ended routine back, so the log stays at its one
    // entry.
    j.gameObject().SetActive(true);
    StepFrames(scene, 2, 0.125);
    EXPECT_EQ(j.log, (Log{"deactivated 1"}));
}

TEST(RoutineFromInsideTest, ResumptionWithinATickFollowsStartOrder) {
    Scene scene;
    Juggler& j = scene.CreateObject("j").AddComponent<Juggler>();
    // "a" begins its last wait a frame after "b", yet both end at 0.25 s and "a" started first.
    j.StartCoroutine(j.Named("a", true));
    j.StartCoroutine(j.Named("b", false));
    StepFrames(scene, 3, 0.125);
    EXPECT_EQ(j.log, (Log{"a 2", "b 2"}));
}

}  // namespace
}  // namespace engine
