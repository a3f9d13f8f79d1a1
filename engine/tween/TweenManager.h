#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/InplaceFunction.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shake.h"
#include "engine/tween/StablePool.h"
#include "engine/tween/TargetTable.h"
#include "engine/tween/Tween.h"

namespace engine {

class Time;
class Random;
class Transform;

namespace tween_detail {

enum class ValueType : uint8_t { None, Float, Int, Vec2, Vec3, Vec4, Quat };

// A tweened value of any supported type; ints are kept apart so they stay exact.
struct Value {
    glm::vec4 v{0.0f};
    int i = 0;
};

template <typename T>
struct Traits {
    static constexpr bool supported = false;
};
template <>
struct Traits<float> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Float;
    static void Store(float x, Value& out) { out.v.x = x; }
    static float Load(const Value& in) { return in.v.x; }
};
template <>
struct Traits<int> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Int;
    static void Store(int x, Value& out) { out.i = x; }
    static int Load(const Value& in) { return in.i; }
};
template <>
struct Traits<glm::vec2> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Vec2;
    static void Store(const glm::vec2& x, Value& out) { out.v = glm::vec4(x, 0.0f, 0.0f); }
    static glm::vec2 Load(const Value& in) { return glm::vec2(in.v); }
};
template <>
struct Traits<glm::vec3> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Vec3;
    static void Store(const glm::vec3& x, Value& out) { out.v = glm::vec4(x, 0.0f); }
    static glm::vec3 Load(const Value& in) { return glm::vec3(in.v); }
};
template <>
struct Traits<glm::vec4> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Vec4;
    static void Store(const glm::vec4& x, Value& out) { out.v = x; }
    static glm::vec4 Load(const Value& in) { return in.v; }
};
template <>
struct Traits<glm::quat> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Quat;
    static void Store(const glm::quat& q, Value& out) { out.v = glm::vec4(q.x, q.y, q.z, q.w); }
    static glm::quat Load(const Value& in) { return glm::quat(in.v.w, in.v.x, in.v.y, in.v.z); }
};

// The value type of a tween: given explicitly, or what the getter returns.
template <typename T, typename Getter>
struct EndValueOf {
    using type = T;
};
template <typename Getter>
struct EndValueOf<void, Getter> {
    using type = std::decay_t<std::invoke_result_t<Getter&>>;
};
template <typename T, typename Getter>
using EndValue = typename EndValueOf<T, std::remove_reference_t<Getter>>::type;

// Getters and setters are wrapped to read and write a Value; 64 bytes holds any user callable of
// up to 48 bytes of captures, or an InplaceFunction of the default size.
using Getter = InplaceFunction<void(Value&), 64>;
using Setter = InplaceFunction<void(const Value&), 64>;

}  // namespace tween_detail

// Runs every tween of a scene: value tweens through getters and setters, timers, shakes and
// sequences, advanced once per frame by the scene after the routines.
//
// Guarantees:
// - Tweens advance in the order they were created. A tween created during Update (by a callback)
//   makes its first step in the next Update; one created before Update steps in it.
// - Callbacks may create, kill and complete any tween, including their own, at any time.
// - A tween's getter is read when it starts, after its delay, and destroyed then (what it
//   captured goes with it); its first step applies a value.
//   A zero duration completes on the first step.
// - Killing skips OnComplete; completing applies the end value, then OnComplete, then OnKill.
// - Tweens live in pooled slots, so once the pool is large enough (SetCapacity) creating, running
//   and ending tweens does not allocate. A full pool doubles.
class TweenManager {
public:
    TweenManager(const Time& time, Random& random);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Makes room for this many tweens and sequences at once (sequence items count as tweens).
    // Only grows.
    void SetCapacity(int tweeners, int sequences);
    // Slots in the pool.
    int Capacity() const { return static_cast<int>(nodes_.Capacity()); }
    // Tweens and sequences running on their own (not those inside sequences).
    int ActiveCount() const { return activeCount_; }

    // Tweens a value from what the getter returns at the start to endValue. The value type is the
    // getter's: float, int (rounded to the nearest), glm::vec2, glm::vec3, glm::vec4 or glm::quat
    // (spherical, by the shortest way); To<T> names it explicitly.
    template <typename T = void, typename Getter, typename Setter>
    Tween To(Getter&& getter, Setter&& setter, tween_detail::EndValue<T, Getter> endValue,
             float duration);

    Sequence NewSequence();
    // A timer: callback after seconds.
    Tween DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = false);

    // Shakes a value (float, glm::vec2, glm::vec3, or glm::quat with strength in Euler degrees)
    // around what the getter returns at the start, ending on it exactly. See ShakePath. Shakes
    // ease Linear.
    template <typename Getter, typename Setter>
    Tween Shake(Getter&& getter, Setter&& setter, float duration, glm::vec3 strength,
                int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Transform shortcuts; each sets the transform as the tween's target.
    Tween Move(Transform& t, glm::vec3 to, float duration);
    Tween MoveX(Transform& t, float to, float duration);
    Tween MoveY(Transform& t, float to, float duration);
    Tween MoveZ(Transform& t, float to, float duration);
    Tween LocalMove(Transform& t, glm::vec3 to, float duration);
    Tween LocalMoveX(Transform& t, float to, float duration);
    Tween LocalMoveY(Transform& t, float to, float duration);
    Tween LocalMoveZ(Transform& t, float to, float duration);
    Tween Scale(Transform& t, glm::vec3 to, float duration);
    Tween Scale(Transform& t, float to, float duration);
    Tween Rotate(Transform& t, glm::vec3 eulerTo, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& t, glm::vec3 eulerTo, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween RotateQuaternion(Transform& t, glm::quat to, float duration);
    Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration);
    // Local position, local rotation (strength in degrees) and local scale.
    Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
    Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

    // Kills (or completes) every running tween with that target, and every sequence holding a
    // tween with that target. Returns how many.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    // Kills everything, running OnKill callbacks.
    void KillAll();

    // One frame: tweens on game time advance by deltaTime, real-time ones by unscaledDeltaTime.
    void Update(float deltaTime, float unscaledDeltaTime);

    const Time& time() const { return *time_; }

private:
    friend class Tween;
    friend class Sequence;

    using Value = tween_detail::Value;
    using ValueType = tween_detail::ValueType;

    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    enum class Kind : uint8_t { Value, Shake, Timer, Callback, Sequence };
    enum class State : uint8_t { Free, Root, Nested, Dead };

    // A tween's record. What every step reads fits the first cache line; what only value tweens
    // and shakes need, and the callbacks few tweens set, live in pools of their own, so a timer
    // (most of the tweens a level runs) is small.
    struct alignas(64) Node {
        uint32_t generation = 0;
        State state = State::Free;
        Kind kind = Kind::Timer;
        ValueType valueType = ValueType::None;
        bool customEase = false;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool playing = true;
        bool started = false;
        bool ignoreTimeScale = false;
        bool inCallback = false;  // one of its callbacks is running
        int loops = 1;
        float overshoot = 0.0f;
        float period = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
        float delayElapsed = 0.0f;
        double position = 0.0;   // seconds played after the delay, over all loops
        uint32_t value = kNone;  // values_ slot of a value tween or shake
        uint32_t extra = kNone;  // extras_ slot, once OnUpdate or OnKill is set

        const void* target = nullptr;
        uint32_t targetPrev = kNone;  // the chain of tweens with the same target
        uint32_t targetNext = kNone;
        bool linked = false;
        bool marked = false;  // found once already by the running Kill(target)

        // Place in a sequence.
        uint32_t parent = kNone;
        uint32_t prev = kNone;
        uint32_t next = kNone;
        float insertTime = 0.0f;

        // Sequences: items ordered by start time, the playhead within the current loop.
        uint32_t first = kNone;
        uint32_t last = kNone;
        float lastInsertTime = 0.0f;
        float head = -1.0f;
        int64_t currentLoop = 0;

        // A parked timer's position is where it was at parkClock (see Park).
        double parkClock = 0.0;

        TweenCallback onComplete;
    };
    // What a value tween or a shake reads and writes.
    struct ValueData {
        Value start;
        Value end;
        uint32_t shake = kNone;   // shakes_ slot of a shake
        uint32_t getter = kNone;  // getters_ slot, until the start is read
        tween_detail::Setter setter;
    };
    struct ShakeData {
        ShakePath path;
        ShakePath::Segment segment;
    };
    struct Extra {
        TweenCallback onUpdate;
        TweenCallback onKill;
    };

    Node& At(uint32_t index) const { return nodes_[index]; }
    ValueData& ValueOf(const Node& n) const { return values_[n.value]; }
    Extra& ExtraOf(Node& n);
    // The node a handle points at, or null when the handle is stale.
    Node* Resolve(uint32_t index, uint32_t generation) const;
    Node* ResolveRoot(uint32_t index, uint32_t generation) const;

    uint32_t Allocate(Kind kind);
    void ReserveLists();
    void DropGetter(ValueData& v);
    void Reclaim(bool beforeWalk = false);

    Tween CreateValue(ValueType type, tween_detail::Getter getter, tween_detail::Setter setter,
                      const Value& end, float duration);
    Tween CreateShake(ValueType type, tween_detail::Getter getter, tween_detail::Setter setter,
                      float duration, glm::vec3 strength, int vibrato, float randomness,
                      bool fadeOut);
    Tween Handle(uint32_t index) { return Tween(this, index, At(index).generation); }

    // Timing.
    static double TotalDuration(const Node& n);
    static double Span(const Node& n) { return n.delay + TotalDuration(n); }
    void Advance(uint32_t index, float deltaTime);
    // Parking: a timer that only waits is left out of the walk until the frame it may fire.
    void AdvanceClock(float deltaTime);
    void Park(uint32_t index);
    void Unpark(uint32_t index, double clock);
    void UnparkAll(double clock);
    bool Parked(uint32_t index) const { return waits_[index].until != kNotParked; }
    // A parked timer's position now (mid-walk: whether the walk has passed it yet).
    double PositionOf(uint32_t index) const;
    double ParkedClock(uint32_t index) const;
    void GoTo(uint32_t index, double position);
    void GoToValue(Node& n, double position);
    Value Shaken(const Node& n, const ValueData& v, float e) const;
    static Value Interpolated(const Node& n, const ValueData& d, double loopsDone, float e);
    void GoToSequence(Node& s, double position);
    void MoveHead(Node& s, float to, bool runCallbacks);
    // One axis of the world (or local) position.
    Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local);
    float Playhead(const Node& s, int64_t loop, float local) const;
    void LoopAt(const Node& n, double position, int64_t& loop, float& local) const;
    float Eased(const Node& n, float t) const;
    void RunOnUpdate(Node& n);
    void Invoke(Node& n, TweenCallback& callback);
    static bool Ended(const Node& n) { return n.state == State::Dead || n.state == State::Free; }

    // Ending.
    void Finish(uint32_t index, bool completed);
    void KillItems(Node& sequence);
    void CompleteRoot(uint32_t index);
    void Link(uint32_t index);
    void Unlink(uint32_t index);

    // Sequences.
    enum class Placement : uint8_t { Append, Prepend, Join, Insert };
    Node* Building(uint32_t i, uint32_t g) const;
    bool CanAdd(const Node& sequence, const Tween& item) const;
    void AddItem(Node& s, uint32_t sequenceIndex, uint32_t index, float at, bool front);
    void Place(uint32_t i, uint32_t g, Tween item, Placement where, float at);
    void AppendInterval(uint32_t i, uint32_t g, float seconds);
    void InsertCallback(uint32_t i, uint32_t g, float at, bool append, TweenCallback callback);

    // Handle operations.
    enum class Callback : uint8_t { Complete, Update, Kill };
    void SetEase(uint32_t i, uint32_t g, Ease ease, bool custom, float overshoot, float period);
    void SetDelay(uint32_t i, uint32_t g, float seconds);
    void SetLoops(uint32_t i, uint32_t g, int loops, LoopType type);
    void SetTarget(uint32_t i, uint32_t g, const void* target);
    void SetUpdate(uint32_t i, uint32_t g, bool ignoreTimeScale);
    void SetCallback(uint32_t i, uint32_t g, Callback which, TweenCallback callback);
    void KillHandle(uint32_t i, uint32_t g, bool complete);
    void SetPlaying(uint32_t i, uint32_t g, bool playing);
    bool IsPlaying(uint32_t i, uint32_t g) const;
    float Duration(uint32_t i, uint32_t g, bool includeLoops) const;
    float Elapsed(uint32_t i, uint32_t g, bool includeLoops) const;
    const void* TargetOf(uint32_t i, uint32_t g) const;

    template <typename V, typename G>
    static tween_detail::Getter WrapGetter(G&& getter) {
        return [g = std::forward<G>(getter)](Value& out) mutable {
            tween_detail::Traits<V>::Store(static_cast<V>(g()), out);
        };
    }
    template <typename V, typename S>
    static tween_detail::Setter WrapSetter(S&& setter) {
        return [s = std::forward<S>(setter)](const Value& in) mutable {
            s(tween_detail::Traits<V>::Load(in));
        };
    }

    const Time* time_;
    Random* random_;
    StablePool<Node> nodes_;
    StablePool<ValueData> values_;
    StablePool<ShakeData> shakes_;
    // Read once, at the start: a running tween gives its getter's slot back.
    StablePool<tween_detail::Getter> getters_;
    StablePool<Extra> extras_;
    // Tweens running on their own, in creation order. Entries of tweens that ended or joined a
    // sequence are dropped by the walk or by Reclaim, which also frees the ended ones' slots.
    std::vector<uint32_t> roots_;
    // By slot, apart from the records so that the walk passes a parked timer without reading
    // its record: the game clock before which it need not be looked at (kNotParked for every
    // tween not parked), and the creation order, which is the order roots step in.
    struct Wait {
        double until = kNotParked;
        uint64_t serial = 0;
    };
    static constexpr double kNotParked = -std::numeric_limits<double>::infinity();
    std::vector<Wait> waits_;
    // The sum of the game-time steps since the parked timers' clock began. Every step and parked
    // position is a multiple of 2^-clockGrain_, and every sum stays below 2^(52 - clockGrain_),
    // so position + (clock now - clock at parking) is exactly what adding each step would give.
    double clock_ = 0.0;
    double clockBefore_ = 0.0;  // before this update's step
    int clockGrain_ = 0;
    double parkedSpan_ = 0.0;  // the longest total duration parked since the clock began
    uint64_t nextSerial_ = 0;
    uint64_t walkSerial_ = 0;  // serial of the root being stepped by the walk
    std::vector<uint32_t> ended_;
    TargetTable targets_;
    // Roots (index, generation) found by Kill(target); nested calls stack theirs on top.
    std::vector<std::pair<uint32_t, uint32_t>> matches_;
    bool rootsStale_ = false;
    uint64_t rootEnds_ = 0;   // roots that ended or joined a sequence, ever
    uint64_t exactEnds_ = 0;  // rootEnds_ when roots_ last held running roots only
    bool updating_ = false;
    int silent_ = 0;  // > 0 while a sequence rewinds: its items' callbacks do not run
    int activeCount_ = 0;
};

template <typename T, typename Getter, typename Setter>
Tween TweenManager::To(Getter&& getter, Setter&& setter, tween_detail::EndValue<T, Getter> endValue,
                       float duration) {
    using V = tween_detail::EndValue<T, Getter>;
    using Tr = tween_detail::Traits<V>;
    static_assert(Tr::supported, "To tweens float, int, glm::vec2/3/4 and glm::quat");
    Value end;
    Tr::Store(endValue, end);
    return CreateValue(Tr::type, WrapGetter<V>(std::forward<Getter>(getter)),
                       WrapSetter<V>(std::forward<Setter>(setter)), end, duration);
}

template <typename Getter, typename Setter>
Tween TweenManager::Shake(Getter&& getter, Setter&& setter, float duration, glm::vec3 strength,
                          int vibrato, float randomness, bool fadeOut) {
    using V = std::decay_t<std::invoke_result_t<std::remove_reference_t<Getter>&>>;
    using Tr = tween_detail::Traits<V>;
    static_assert(Tr::supported && !std::is_same_v<V, int> && !std::is_same_v<V, glm::vec4>,
                  "Shake shakes float, glm::vec2, glm::vec3 and glm::quat");
    return CreateShake(Tr::type, WrapGetter<V>(std::forward<Getter>(getter)),
                       WrapSetter<V>(std::forward<Setter>(setter)), duration, strength, vibrato,
                       randomness, fadeOut);
}

}  // namespace engine
