#include "engine/routine/RoutineScheduler.h"

#include <cassert>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A negative or NaN wait is no wait: it ends at the next tick, as zero does.
double NonNegative(double seconds) {
    return seconds > 0 ? seconds : 0.0;
}

// Keeps the walk guard balanced when a routine's exception leaves a tick.
struct IterationGuard {
    int& depth;
    explicit IterationGuard(int& d) : depth(d) { ++depth; }
    ~IterationGuard() { --depth; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;
};

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    RoutineScheduler::Suspend(routine, RoutineScheduler::Wait::Seconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    RoutineScheduler::Suspend(routine, RoutineScheduler::Wait::Realtime, seconds);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle routine) const {
    RoutineScheduler::Suspend(routine, RoutineScheduler::Wait::FixedUpdate, 0);
}

void WaitForNextFrame::await_suspend(Routine::Handle routine) const {
    RoutineScheduler::Suspend(routine, RoutineScheduler::Wait::NextFrame, 0);
}

void DelayRealtime::await_suspend(Routine::Handle routine) const {
    RoutineScheduler::Suspend(routine, RoutineScheduler::Wait::Realtime, milliseconds / 1000.0,
                              &token);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Suspend(Routine::Handle leaf, Wait wait, double seconds,
                               const CancellationToken* token) {
    RoutineScheduler& self = *leaf.promise().scheduler;
    Slot& s = self.slots_[leaf.promise().slot];
    assert(s.running && "only the running routine can begin a wait");
    s.leaf = leaf;
    s.wait = wait;
    switch (wait) {
        case Wait::Seconds:
            s.deadline = self.time_->timeAsDouble() + NonNegative(seconds);
            break;
        case Wait::Realtime:
            s.deadline = self.time_->realtimeSinceStartup + NonNegative(seconds);
            break;
        case Wait::NextFrame:
            s.frame = self.time_->frameCount;
            break;
        case Wait::FixedUpdate:
        case Wait::None:
            break;
    }
    if (token) {
        s.token = *token;
        // Already cancelled: the routine ends as soon as it is back in the scheduler's hands.
        if (token->IsCancellationRequested()) self.StopSlot(leaf.promise().slot);
    }
}

std::uint32_t RoutineScheduler::Allocate() {
    if (!free_.empty()) {
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    // Every slot can be in a StopAll's list at most once, and an owner per slot in the table.
    stopping_.reserve(slots_.capacity());
    owners_.Reserve(slots_.capacity());
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.handle_) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) return {};
    if (stale_ > order_.size() / 2) Compact();

    const Routine::Handle root = std::exchange(routine.handle_, {});
    const std::uint32_t index = Allocate();
    Slot& s = slots_[index];
    s.root = root;
    s.leaf = root;
    s.owner = owner;
    if (owner) {
        ++owner->routines_;
        LinkOwner(index);
    }
    s.wait = Wait::None;
    s.running = false;
    s.stopRequested = false;
    root.promise().scheduler = this;
    root.promise().slot = index;
    order_.push_back({index, s.generation});
    ++running_;

    const RoutineHandle handle{index, s.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const Slot& s = slots_[handle.slot];
    return s.root && s.generation == handle.generation && !s.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) StopSlot(handle.slot);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Most components own no routine: deactivating their objects costs nothing here.
    if (!owner || owner->routines_ == 0) return;
    const TargetTable::Chain* chain = owners_.Find(owner);
    if (!chain) return;
    // Collected first: ending one may stop or start others (frames' destructors), which unlinks
    // them from the chain. Those started meanwhile are not stopped, as before.
    const std::size_t begin = stopping_.size();
    for (std::uint32_t c = chain->first; c != kNoSlot; c = slots_[c].ownerNext) {
        if (!slots_[c].stopRequested) stopping_.push_back({c, slots_[c].generation});
    }
    const std::size_t end = stopping_.size();
    struct Unwind {
        std::vector<Entry>& list;
        std::size_t size;
        ~Unwind() { list.resize(size); }
    } unwind{stopping_, begin};
    for (std::size_t k = begin; k < end; ++k) {
        const Entry e = stopping_[k];
        if (!Live(e)) continue;
        const Slot& s = slots_[e.slot];
        if (s.owner == owner && !s.stopRequested) StopSlot(e.slot);
    }
}

void RoutineScheduler::LinkOwner(std::uint32_t slot) {
    Slot& s = slots_[slot];
    TargetTable::Chain& chain = owners_.FindOrAdd(s.owner);
    s.ownerPrev = chain.last;
    s.ownerNext = kNoSlot;
    if (chain.last != kNoSlot) {
        slots_[chain.last].ownerNext = slot;
    } else {
        chain.first = slot;
    }
    chain.last = slot;
}

void RoutineScheduler::UnlinkOwner(std::uint32_t slot) {
    Slot& s = slots_[slot];
    TargetTable::Chain* chain = owners_.Find(s.owner);
    if (!chain) return;
    if (s.ownerPrev != kNoSlot) {
        slots_[s.ownerPrev].ownerNext = s.ownerNext;
    } else {
        chain->first = s.ownerNext;
    }
    if (s.ownerNext != kNoSlot) {
        slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    } else {
        chain->last = s.ownerPrev;
    }
    s.ownerPrev = s.ownerNext = kNoSlot;
    if (chain->first == kNoSlot) owners_.Erase(s.owner);
}

void RoutineScheduler::StopSlot(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.running) {
        // Its body is on the stack; it is destroyed when it next gives control back.
        if (!s.stopRequested) --running_;
        s.stopRequested = true;
        return;
    }
    End(slot);
}

void RoutineScheduler::End(std::uint32_t slot) {
    Slot& s = slots_[slot];
    const Routine::Handle root = std::exchange(s.root, {});
    if (!s.stopRequested) --running_;
    s.leaf = {};
    if (s.owner) {
        --s.owner->routines_;
        UnlinkOwner(slot);
    }
    s.owner = nullptr;
    s.token = {};
    s.wait = Wait::None;
    s.running = false;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(slot);
    ++stale_;

    // The slot is already free: destructors in the frame may start or stop routines.
    std::exception_ptr failure;
    if (root.done()) failure = std::exchange(root.promise().exception, {});
    root.destroy();
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle leaf;
    {
        Slot& s = slots_[slot];
        s.running = true;
        s.wait = Wait::None;
        s.token = {};
        leaf = s.leaf;
    }
    // Runs until the routine waits or ends. An inner routine that ends here hands back to the
    // outer one that awaited it, which carries on in this same resume.
    for (;;) {
        leaf.resume();  // may start routines, which may move slots_
        if (!leaf.done()) break;
        const Routine::Handle outer = leaf.promise().parent;
        if (!outer) break;
        leaf = outer;
    }
    Slot& s = slots_[slot];
    s.running = false;
    if (s.root.done() || s.stopRequested) End(slot);
}

template <typename Judge>
void RoutineScheduler::Tick(Judge judge) {
    Compact();
    IterationGuard guard(iterating_);
    // Routines started during the walk are appended past count and wait for the next tick.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        if (!Live(e)) continue;
        const Slot& s = slots_[e.slot];
        if (s.running) continue;
        switch (judge(s)) {
            case Verdict::Resume:
                Resume(e.slot);
                break;
            case Verdict::End:
                StopSlot(e.slot);
                break;
            case Verdict::Keep:
                break;
        }
    }
}

void RoutineScheduler::ResumeFixed() {
    Tick([](const Slot& s) {
        return s.wait == Wait::FixedUpdate ? Verdict::Resume : Verdict::Keep;
    });
}

void RoutineScheduler::ResumeFrame() {
    const Time& time = *time_;
    Tick([&time](const Slot& s) {
        switch (s.wait) {
            // A wait of exactly N frames' time ends on the Nth frame, not one later for the
            // last bit of rounding in the deadline.
            case Wait::Seconds:
                return time.timeAsDouble() + kClockTolerance >= s.deadline ? Verdict::Resume
                                                                           : Verdict::Keep;
            case Wait::Realtime:
                if (s.token.IsCancellationRequested()) return Verdict::End;
                return time.realtimeSinceStartup + kClockTolerance >= s.deadline ? Verdict::Resume
                                                                                 : Verdict::Keep;
            case Wait::NextFrame:
                return time.frameCount > s.frame ? Verdict::Resume : Verdict::Keep;
            case Wait::FixedUpdate:
            case Wait::None:
                break;
        }
        return Verdict::Keep;
    });
}

void RoutineScheduler::Clear() {
    // Destructors in the frames may start routines; keep going until none is left but the
    // ones on the stack, which end at their next wait.
    bool ended = true;
    while (ended) {
        ended = false;
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].root || slots_[i].stopRequested) continue;
            StopSlot(i);
            ended = true;
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (stale_ == 0 || iterating_ > 0) return;
    std::size_t out = 0;
    for (const Entry& e : order_) {
        if (Live(e)) order_[out++] = e;
    }
    order_.resize(out);
    stale_ = 0;
}

}  // namespace engine
