#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/RoutineFrames.h"

namespace engine {

class RoutineScheduler;

// Names a started routine. A handle outlives its routine harmlessly: once the routine has ended
// (or was stopped) the scheduler treats it as stale, even after its slot is reused.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 for "no routine"

    // True when it came from a Start; whether the routine still runs is the scheduler's
    // IsRunning.
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The return type of a routine body:
//
//     Routine Blink(Light* light) {
//         for (;;) {
//             light->on = !light->on;
//             co_await WaitForSeconds(0.5f);
//         }
//     }
//     handle = StartCoroutine(Blink(light));
//
// A body does nothing until it is started (or awaited by another routine); it then runs at once
// up to its first wait and is resumed by the scheduler when that wait ends. It may co_await only
// the waits below and other routines. Move-only; a routine that is never started is destroyed
// unrun. Take parameters by value or pointer: references die before the body resumes.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // co_await of a routine runs it nested: the inner body starts at once, and the outer resumes
    // in the same tick as soon as the inner ends. An exception that ends the inner is rethrown
    // in the outer. The Routine object owns the inner frame, and it lives in the outer frame, so
    // destroying the outer (stopping it) destroys the inner too.
    //
    // No symmetric transfer: unoptimised builds do not turn it into a tail call, and a loop
    // over inner routines that end at once would grow the stack without bound. The inner runs
    // by a plain call here, and an inner that ends in a later tick hands back to the scheduler,
    // which resumes the outer.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) const;
        void await_resume() const;
    };

    Handle handle_;

public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        Handle parent;  // the routine awaiting this one, if nested
        std::exception_ptr exception;

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        // Suspended at its end, the body waits for whoever resumed it to carry on: the outer
        // routine's awaiter or the scheduler.
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Kept until the routine's awaiter or the scheduler rethrows it: nothing is swallowed.
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        NestedAwaiter await_transform(Routine& inner) const noexcept { return {inner.handle_}; }
        NestedAwaiter await_transform(Routine&& inner) const noexcept { return {inner.handle_}; }
        template <typename Wait>
        Wait&& await_transform(Wait&& wait) const noexcept {
            static_assert(std::remove_cvref_t<Wait>::isRoutineWait,
                          "a Routine can co_await only WaitForSeconds, WaitForSecondsRealtime, "
                          "WaitForFixedUpdate, WaitForNextFrame, DelayRealtime or another Routine");
            return std::forward<Wait>(wait);
        }
    };
};

inline bool Routine::NestedAwaiter::await_suspend(Handle parent) const {
    promise_type& inner = child.promise();
    inner.parent = parent;
    inner.scheduler = parent.promise().scheduler;
    inner.slot = parent.promise().slot;
    child.resume();
    return !child.done();  // ended at once: the outer carries on without suspending
}

inline void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

// Resumes in the first frame tick where the game clock (Time::time, scaled) has reached the
// clock at the wait plus seconds. Under timeScale 0 it waits until time moves again.
struct WaitForSeconds {
    static constexpr bool isRoutineWait = true;
    float seconds = 0;

    constexpr explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on Time::realtimeSinceStartup, unaffected by timeScale.
struct WaitForSecondsRealtime {
    static constexpr bool isRoutineWait = true;
    float seconds = 0;

    constexpr explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step (after the fixed systems of that step).
struct WaitForFixedUpdate {
    static constexpr bool isRoutineWait = true;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes in the frame tick of the next frame, never in the frame of the wait (a wait made
// during a fixed step resumes in the following frame, not later in the same one).
struct WaitForNextFrame {
    static constexpr bool isRoutineWait = true;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// An async timed wait: resumes in the first frame tick at least that many milliseconds of real
// time later. When the token is cancelled first, the routine ends there instead, never resuming
// past the wait, as a cancelled task does; the whole routine ends, outer routines awaiting it
// included. It ends in the next frame tick after the cancel, or at once if the token was
// already cancelled when the wait began.
struct DelayRealtime {
    static constexpr bool isRoutineWait = true;
    int milliseconds = 0;
    CancellationToken token;

    explicit DelayRealtime(int ms, CancellationToken t = {})
        : milliseconds(ms), token(std::move(t)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
