#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TargetTable.h"

namespace engine {

class Component;
class Time;

// Owns the running routines and resumes them from the frame loop.
//
// Guarantees:
// - A started routine runs at once up to its first wait, inside Start.
// - Each tick (ResumeFixed after every fixed step, ResumeFrame once per frame) resumes the
//   routines whose wait has ended, in the order they were started, each at most once. A routine
//   started, or a wait begun, during a tick is not resumed before the next tick of that kind.
// - Stopping destroys the routine's frame (and those of routines it awaits) without resuming it.
//   A routine that is running when it is stopped (it stopped itself, or something it called
//   did) goes on to its next wait and is destroyed there.
// - An exception that ends a routine propagates out of the Start or tick that ran it, after the
//   routine has been removed; routines not yet resumed in that tick wait for the next one.
// - Once warm, ticks allocate nothing: waits live in slots that are reused, never in new nodes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // A routine owned by a component, stopped with the component's object. On a component whose
    // object is inactive nothing starts: the routine is destroyed unrun and the handle is empty.
    RoutineHandle Start(Component* owner, Routine routine);
    // A routine owned by nobody, only ended by itself, Stop, a cancelled token or Clear.
    RoutineHandle StartAsync(Routine routine) { return Start(nullptr, std::move(routine)); }

    // Harmless on empty, finished or already stopped handles.
    void Stop(RoutineHandle handle);
    // Every routine started by this component, in start order; null stops nothing (async
    // routines stay). Costs what the component owns, not what the scheduler runs.
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    void ResumeFixed();
    void ResumeFrame();
    // Stops every routine, as at teardown.
    void Clear();

private:
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct WaitForFixedUpdate;
    friend struct WaitForNextFrame;
    friend struct DelayRealtime;

    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    enum class Wait : std::uint8_t { None, Seconds, Realtime, FixedUpdate, NextFrame };
    enum class Verdict : std::uint8_t { Keep, Resume, End };

    struct Slot {
        Routine::Handle root;  // owns the frame; null while the slot is free
        Routine::Handle leaf;  // the innermost routine, the one to resume
        Component* owner = nullptr;
        CancellationToken token;
        double deadline = 0;  // game or real seconds, by wait
        long frame = 0;       // frame of a WaitForNextFrame
        std::uint32_t generation = 1;
        // The owner's routines in start order, chained through their slots.
        std::uint32_t ownerPrev = kNoSlot;
        std::uint32_t ownerNext = kNoSlot;
        Wait wait = Wait::None;
        bool running = false;
        bool stopRequested = false;
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    static void Suspend(Routine::Handle leaf, Wait wait, double seconds,
                        const CancellationToken* token = nullptr);

    bool Live(const Entry& e) const {
        const Slot& s = slots_[e.slot];
        return s.root && s.generation == e.generation;
    }
    std::uint32_t Allocate();
    void Resume(std::uint32_t slot);
    void StopSlot(std::uint32_t slot);
    void End(std::uint32_t slot);
    void LinkOwner(std::uint32_t slot);
    void UnlinkOwner(std::uint32_t slot);
    template <typename Judge>
    void Tick(Judge judge);
    void Compact();

    const Time* time_;
    std::vector<Slot> slots_;          // by slot index; indices are reused, handles carry a
                                       // generation to tell the occupants apart
    std::vector<std::uint32_t> free_;  // free slot indices
    std::vector<Entry> order_;         // live routines in start order, with stale entries
    TargetTable owners_;               // owner -> first and last slot of its chain
    std::vector<Entry> stopping_;      // what StopAll collected; nested calls stack on top
    std::size_t stale_ = 0;            // entries of order_ whose routine has ended
    std::size_t running_ = 0;          // live routines not asked to stop
    int iterating_ = 0;                // order_ is being walked: do not compact
};

}  // namespace engine
