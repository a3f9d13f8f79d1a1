#pragma once

#include <cstdint>

#include "engine/core/InplaceFunction.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// How a looping tween replays: from the start each time, back and forth, or each loop continuing
// from where the last ended (the change is added again).
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween turns: by the shortest way to the end rotation, or through the Euler angles
// as given, so (0, 350, 0) turns 350 degrees rather than 10 the other way.
enum class RotateMode { Fast, FastBeyond360 };

// Completion, update and kill callbacks. Kept inline in the tween's pooled slot, so captures up to
// 48 bytes never allocate.
using TweenCallback = InplaceFunction<void()>;

// A cheap copyable handle to a tween (a value tween, a timer or a sequence) in a TweenManager.
// Once the tween has completed or been killed the handle goes stale: IsActive() is false and
// every call does nothing; that is already so inside its own OnComplete and OnKill. A handle
// must not outlive its manager (the scene). A tween that has been added to a sequence belongs to
// it: it stays active while the sequence lives, but Kill, Complete, Pause and Play on it do
// nothing.
//
// Setters return the handle for chaining. SetDelay and SetLoops only apply before the tween has
// started and before it joins a sequence.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active and advancing: not paused, and (inside a sequence) its sequence is not paused.
    bool IsPlaying() const;

    Tween& SetEase(Ease ease);
    // overshootOrAmplitude and period shape Back, Elastic and Flash (see EaseProgress).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // Seconds to wait before starting; the getter is read when the delay is over.
    Tween& SetDelay(float seconds);
    // loops: how many times to play in all; -1 (any negative) loops forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // What TweenManager::Kill(target) and Complete(target) find it by.
    Tween& SetTarget(const void* target);
    // true: advance on unscaled (real) time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(TweenCallback callback);
    // Runs after every step that applied a value.
    Tween& OnUpdate(TweenCallback callback);
    // Runs once when the tween ends, completed or killed.
    Tween& OnKill(TweenCallback callback);

    // Stops where it is without running OnComplete; Kill(true) completes it instead.
    void Kill(bool complete = false);
    // Jumps to the end (an infinite loop ends its current forward pass), runs OnComplete, ends.
    void Complete();
    void Pause();
    void Play();

    // One loop's length in seconds (a sequence: its timeline), or all loops' (infinite loops:
    // +infinity). The delay is not included.
    float Duration(bool includeLoops = false) const;
    // Seconds played since the start (after the delay): within the current loop, or in all.
    float Elapsed(bool includeLoops = false) const;
    const void* Target() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;

    friend class TweenManager;
};

// A timeline of tweens and callbacks played as one tween. Items are placed while the sequence has
// not started; once it runs, adding does nothing. A tween already running, already in a sequence,
// or stale is not added. Tweens with infinite loops play once inside a sequence.
//
// New sequences ease Linear. A sequence's ease warps its whole timeline (the items keep their own
// eases on top); an ease that overshoots holds at the timeline's ends.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(Tween tween);
    // Before everything, pushing what is there later by the tween's length.
    Sequence& Prepend(Tween tween);
    // At the start time of the item last appended, prepended, joined or inserted.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Callbacks run once each time the playhead passes their time, whichever way it moves.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        return Chain(Tween::SetEase(ease, overshootOrAmplitude, period));
    }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Chain(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& OnComplete(TweenCallback cb) { return Chain(Tween::OnComplete(std::move(cb))); }
    Sequence& OnUpdate(TweenCallback cb) { return Chain(Tween::OnUpdate(std::move(cb))); }
    Sequence& OnKill(TweenCallback cb) { return Chain(Tween::OnKill(std::move(cb))); }

private:
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : Tween(manager, index, generation) {}
    Sequence& Chain(Tween&) { return *this; }

    friend class TweenManager;
};

}  // namespace engine
