#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/ext/quaternion_exponential.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Durations, delays and steps from callers: anything not a finite positive number counts as 0.
float NonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

constexpr double kEndTolerance = 1e-5;
constexpr size_t kPrefetchAhead = 8;

// The q for which x is a whole multiple of 2^-q (0 for 0).
int Grain(double x) {
    if (x == 0 || !std::isfinite(x)) return 0;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // x = fraction * 2^exponent
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    return 53 - exponent - std::countr_zero(mantissa);
}

// Whether sums of multiples of 2^-grain up to `reach` are exact in a double (one bit to spare).
bool Exact(double reach, int grain) {
    return reach < std::ldexp(1.0, 52 - grain);
}

}  // namespace

TweenManager::TweenManager(const Time& time, Random& random) : time_(&time), random_(&random) {}

// Does not go through Finish, so tweens still alive at this point run neither OnComplete nor
// OnKill.
TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------------------------------------
// Pool

void TweenManager::SetCapacity(int tweeners, int sequences) {
    const size_t wanted =
        static_cast<size_t>(std::max(0, tweeners)) + static_cast<size_t>(std::max(0, sequences));
    if (wanted <= nodes_.Capacity()) return;
    nodes_.Reserve(wanted);
    // Any tween may be a value tween or set OnUpdate: the side pools get as much room, which
    // stays address space until used.
    values_.Reserve(wanted);
    shakes_.Reserve(wanted);
    getters_.Reserve(wanted);
    extras_.Reserve(wanted);
    ReserveLists();
}

void TweenManager::ReserveLists() {
    // Every index can be in each of these at most once, so reserving the pool's size here means
    // they never allocate between growths.
    const size_t total = nodes_.Capacity();
    roots_.reserve(total);
    ended_.reserve(total);
    matches_.reserve(total);
    targets_.Reserve(total);
    if (waits_.size() < total) waits_.resize(total);
}

uint32_t TweenManager::Allocate(Kind kind) {
    const bool grows = nodes_.Full();
    const auto [index, fresh] = nodes_.Acquire();
    if (grows) ReserveLists();
    Node& n = At(index);
    if (!fresh) {
        const uint32_t generation = n.generation;
        n = Node{};
        n.generation = generation;
    }
    n.kind = kind;
    waits_[index] = {kNotParked, nextSerial_++};
    if (kind == Kind::Value || kind == Kind::Shake) {
        const auto [value, freshValue] = values_.Acquire();
        n.value = value;
        ValueData& v = values_[value];
        if (!freshValue) {
            v.start = Value{};
            v.end = Value{};
        }
        v.getter = getters_.Acquire().first;  // reused ones were reset
        if (kind == Kind::Shake) {
            const auto [shake, freshShake] = shakes_.Acquire();
            values_[value].shake = shake;
            if (!freshShake) shakes_[shake] = ShakeData{};
        }
    }
    if (kind == Kind::Callback) {
        n.state = State::Nested;
    } else {
        n.state = State::Root;
        roots_.push_back(index);
        ++activeCount_;
    }
    if (kind != Kind::Value) n.ease = Ease::Linear;
    return index;
}

void TweenManager::DropGetter(ValueData& v) {
    if (v.getter == kNone) return;
    getters_[v.getter].Reset();
    getters_.Release(v.getter);
    v.getter = kNone;
}

TweenManager::Extra& TweenManager::ExtraOf(Node& n) {
    if (n.extra == kNone) n.extra = extras_.Acquire().first;  // reused ones were reset
    return extras_[n.extra];
}

void TweenManager::Reclaim(bool beforeWalk) {
    // Only between updates: a slot freed while callbacks run could be handed to a new tween and
    // be stepped in the same update, or be written while a sequence still walks its items.
    if (updating_) return;
    if (rootsStale_) {
        // The walk drops the entries of what ended as it passes them, so it is left to do that;
        // until then no slot is freed, as an entry left behind would step a new tween twice.
        if (beforeWalk) return;
        // A parked timer is running: its record is not read for that.
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                    [this](uint32_t i) {
                                        return !(waits_[i].until > clock_) &&
                                               At(i).state != State::Root;
                                    }),
                     roots_.end());
        rootsStale_ = false;
        exactEnds_ = rootEnds_;
    }
    for (uint32_t index : ended_) {
        Node& n = At(index);
        n.onComplete.Reset();
        if (n.value != kNone) {
            ValueData& v = values_[n.value];
            DropGetter(v);
            v.setter.Reset();
            if (v.shake != kNone) {
                shakes_.Release(v.shake);
                v.shake = kNone;
            }
            values_.Release(n.value);
            n.value = kNone;
        }
        if (n.extra != kNone) {
            Extra& x = extras_[n.extra];
            x.onUpdate.Reset();
            x.onKill.Reset();
            extras_.Release(n.extra);
            n.extra = kNone;
        }
        n.state = State::Free;
        nodes_.Release(index);
    }
    ended_.clear();
}

TweenManager::Node* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= nodes_.Constructed()) return nullptr;
    Node& n = At(index);
    if (n.generation != generation || (n.state != State::Root && n.state != State::Nested)) {
        return nullptr;
    }
    return &n;
}

// Refuses nested items as well. This is what makes delay, loops, time scale, pause and kill calls
// do nothing on a tween that belongs to a sequence.
TweenManager::Node* TweenManager::ResolveRoot(uint32_t index, uint32_t generation) const {
    Node* n = Resolve(index, generation);
    return n && n->state == State::Root ? n : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenManager::CreateValue(ValueType type, tween_detail::Getter getter,
                                tween_detail::Setter setter, const Value& end, float duration) {
    const uint32_t index = Allocate(Kind::Value);
    Node& n = At(index);
    ValueData& v = ValueOf(n);
    n.valueType = type;
    getters_[v.getter] = std::move(getter);
    v.setter = std::move(setter);
    v.end = end;
    n.duration = NonNegative(duration);
    return Handle(index);
}

Tween TweenManager::CreateShake(ValueType type, tween_detail::Getter getter,
                                tween_detail::Setter setter, float duration, glm::vec3 strength,
                                int vibrato, float randomness, bool fadeOut) {
    const uint32_t index = Allocate(Kind::Shake);
    Node& n = At(index);
    ValueData& v = ValueOf(n);
    n.valueType = type;
    getters_[v.getter] = std::move(getter);
    v.setter = std::move(setter);
    n.duration = NonNegative(duration);
    ShakePath& path = shakes_[v.shake].path;
    path.strength = strength;
    path.vibrato = vibrato;
    path.randomness = std::isfinite(randomness) ? randomness : 0.0f;
    path.fadeOut = fadeOut;
    path.dimensions = type == ValueType::Float ? 1 : type == ValueType::Vec2 ? 2 : 3;
    path.duration = n.duration;
    path.seed = random_->Engine()();
    return Handle(index);
}

Sequence TweenManager::NewSequence() {
    const uint32_t index = Allocate(Kind::Sequence);
    return Sequence(this, index, At(index).generation);
}

Tween TweenManager::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // The wait is the timer's duration and the callback its OnComplete, so Complete() runs it
    // early and a plain Kill() drops it. Loops only lengthen the wait: 3 loops of 1 s call it
    // once, after 3 s.
    const uint32_t index = Allocate(Kind::Timer);
    Node& n = At(index);
    n.duration = NonNegative(seconds);
    n.onComplete = std::move(callback);
    n.ignoreTimeScale = ignoreTimeScale;
    return Handle(index);
}

// ---------------------------------------------------------------------------------------------
// Transform shortcuts

Tween TweenManager::Move(Transform& t, glm::vec3 to, float duration) {
    // The lambdas keep the Transform's address, so it has to outlive the tween or have its tweens
    // killed first. With the address also set as the target, Kill(&t) finds them. The other
    // shortcuts work the same way.
    Transform* p = &t;
    return To([p] { return p->position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, duration)
        .SetTarget(p);
}

// Each step reads the whole vector again and replaces one component, so tweens on different axes
// of one Transform can run together. Move writes all three components and would overwrite them.
Tween TweenManager::MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
    Transform* p = &t;
    if (local) {
        return To([p, axis] { return p->localPosition()[axis]; },
                  [p, axis](float a) {
                      glm::vec3 v = p->localPosition();
                      v[axis] = a;
                      p->SetLocalPosition(v);
                  },
                  to, duration)
            .SetTarget(p);
    }
    return To([p, axis] { return p->position()[axis]; },
              [p, axis](float a) {
                  glm::vec3 v = p->position();
                  v[axis] = a;
                  p->SetPosition(v);
              },
              to, duration)
        .SetTarget(p);
}

Tween TweenManager::MoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, to, duration, false);
}

Tween TweenManager::MoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, to, duration, false);
}

Tween TweenManager::MoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, to, duration, false);
}

Tween TweenManager::LocalMove(Transform& t, glm::vec3 to, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, to,
              duration)
        .SetTarget(p);
}

Tween TweenManager::LocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, to, duration, true);
}

Tween TweenManager::LocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, to, duration, true);
}

Tween TweenManager::LocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, to, duration, true);
}

Tween TweenManager::Scale(Transform& t, glm::vec3 to, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to,
              duration)
        .SetTarget(p);
}

Tween TweenManager::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

Tween TweenManager::Rotate(Transform& t, glm::vec3 eulerTo, float duration, RotateMode mode) {
    Transform* p = &t;
    // Here the Euler angles are interpolated as plain numbers: from 0 to 350, a linear ease passes
    // 175 halfway. The other mode converts the end to a quaternion, and slerp takes the short way
    // round.
    if (mode == RotateMode::FastBeyond360) {
        return To([p] { return p->eulerAngles(); }, [p](glm::vec3 e) { p->SetEulerAngles(e); },
                  eulerTo, duration)
            .SetTarget(p);
    }
    return RotateQuaternion(t, Transform::QuatFromEuler(eulerTo), duration);
}

Tween TweenManager::LocalRotate(Transform& t, glm::vec3 eulerTo, float duration, RotateMode mode) {
    Transform* p = &t;
    // Same choice as in Rotate, applied to the local rotation.
    if (mode == RotateMode::FastBeyond360) {
        return To([p] { return p->localEulerAngles(); },
                  [p](glm::vec3 e) { p->SetLocalEulerAngles(e); }, eulerTo, duration)
            .SetTarget(p);
    }
    return LocalRotateQuaternion(t, Transform::QuatFromEuler(eulerTo), duration);
}

Tween TweenManager::RotateQuaternion(Transform& t, glm::quat to, float duration) {
    Transform* p = &t;
    return To([p] { return p->rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, to, duration)
        .SetTarget(p);
}

Tween TweenManager::LocalRotateQuaternion(Transform& t, glm::quat to, float duration) {
    Transform* p = &t;
    return To([p] { return p->localRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); }, to,
              duration)
        .SetTarget(p);
}

Tween TweenManager::ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    // The shake offsets the local position read on its first step and writes the sum each time, so
    // other changes to that position are overwritten while it runs. The offset is 0 at the end,
    // which restores the starting position.
    Transform* p = &t;
    return Shake([p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
                 duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(p);
}

Tween TweenManager::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    // The getter returns a quaternion, so Shaken turns the offset into a rotation instead of
    // adding it.
    Transform* p = &t;
    return Shake([p] { return p->localRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); },
                 duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(p);
}

Tween TweenManager::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    // The strength is added to the scale, not multiplied with it: a scale of 2 shaken by 0.5 stays
    // between 1.5 and 2.5.
    Transform* p = &t;
    return Shake([p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); },
                 duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(p);
}

Tween TweenManager::ShakeScale(Transform& t, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// ---------------------------------------------------------------------------------------------
// Stepping

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) return;  // a callback cannot step the tweens it is called from
    deltaTime = NonNegative(deltaTime);
    unscaledDeltaTime = NonNegative(unscaledDeltaTime);
    Reclaim(true);
    AdvanceClock(deltaTime);
    updating_ = true;
    // The walk drops the entries of tweens that end as it goes, so the list is not walked again
    // to compact it. Tweens created by callbacks are appended past `count` and wait for the next
    // update; the tail is moved down after the walk, even when a callback throws.
    struct Walk {
        TweenManager& m;
        size_t count;
        size_t k = 0;
        size_t out = 0;
        ~Walk() {
            std::vector<uint32_t>& roots = m.roots_;
            // Entries not reached (a callback threw) stay as they are: parked timers among them
            // did not step either.
            for (; k < count; ++k) {
                m.Unpark(roots[k], m.clockBefore_);
                roots[out++] = roots[k];
            }
            const size_t dropped = count - out;
            roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(out),
                        roots.begin() + static_cast<std::ptrdiff_t>(count));
            // Exact again when every end since it last was had its entry dropped; any other (an
            // entry already passed, or one appended) waits for Reclaim.
            m.rootsStale_ = m.rootEnds_ - m.exactEnds_ != dropped;
            if (!m.rootsStale_) m.exactEnds_ = m.rootEnds_;
            m.updating_ = false;
        }
    };
    {
        Walk walk{*this, roots_.size(), 0, 0};
        for (; walk.k < walk.count; ++walk.k) {
            // Slots are reused in any order, so the walk jumps about the pool: ask for the
            // records a few steps ahead while this one runs.
            if (walk.k + kPrefetchAhead < walk.count) {
                const uint32_t ahead = roots_[walk.k + kPrefetchAhead];
                if (!(waits_[ahead].until > clock_)) __builtin_prefetch(&At(ahead));
            }
            const uint32_t index = roots_[walk.k];
            const Wait& wait = waits_[index];
            if (wait.until > clock_) {
                roots_[walk.out++] = index;  // a parked timer that cannot fire this frame
                continue;
            }
            walkSerial_ = wait.serial;
            // A parked timer that may fire steps like any other from here.
            if (wait.until != kNotParked) Unpark(index, clockBefore_);
            const Node& n = At(index);
            if (n.state == State::Root && n.playing) {
                Advance(index, n.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
            }
            if (n.state == State::Root) {
                roots_[walk.out++] = index;
                if (n.kind == Kind::Timer) Park(index);
            }
        }
    }
    Reclaim();
}

// Length of all loops in seconds, without the delay. The zero test comes first, so an endless
// tween of length 0 has a total of 0 and ends on its first step, where infinity would keep it
// alive forever.
double TweenManager::TotalDuration(const Node& n) {
    if (n.duration <= 0) return 0.0;
    if (n.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(n.duration) * n.loops;
}

// ---------------------------------------------------------------------------------------------
// Parking
//
// Most running tweens are timers waiting many seconds to fire. Stepping one only adds the step to
// its position, so a timer without OnUpdate is parked after its step: the walk passes over it,
// reading one number, until the clock reaches where it may end, and then it steps as before. Its
// position is kept as it was at parking; as long as the sums are exact (see clock_), adding the
// clock's advance since gives the very position the steps would have, so it fires in the same
// frame, and in its place in the walk, as it would have stepping.

void TweenManager::AdvanceClock(float deltaTime) {
    clockBefore_ = clock_;
    if (deltaTime <= 0) return;
    const int grain = std::max(clockGrain_, Grain(deltaTime));
    const double next = clock_ + deltaTime;
    if (Exact(next + parkedSpan_, grain)) {
        clockGrain_ = grain;
        clock_ = next;
        return;
    }
    // Steps this fine, or a clock this far on, could round: the parked timers step again and
    // the clock starts over.
    UnparkAll(clock_);
    parkedSpan_ = 0.0;
    clockGrain_ = Grain(deltaTime);
    clockBefore_ = 0.0;
    clock_ = deltaTime;
}

void TweenManager::Park(uint32_t index) {
    Node& n = At(index);
    if (n.kind != Kind::Timer || n.state != State::Root || !n.started || !n.playing ||
        n.ignoreTimeScale || n.loops != 1 || n.inCallback) {
        return;
    }
    if (n.extra != kNone && extras_[n.extra].onUpdate) return;
    const double total = TotalDuration(n);
    const double end = total - kEndTolerance;
    if (n.position >= end) return;
    const int grain = std::max(clockGrain_, Grain(n.position));
    const double span = std::max(parkedSpan_, total);
    if (!Exact(clock_ + span, grain)) return;
    clockGrain_ = grain;
    parkedSpan_ = span;
    n.parkClock = clock_;
    // The clock at which it ends, a little early for the rounding of this sum: the step there
    // decides exactly.
    const double due = clock_ + (end - n.position);
    waits_[index].until = due - 1e-9 * (1.0 + std::fabs(due));
}

void TweenManager::Unpark(uint32_t index, double clock) {
    if (!Parked(index)) return;
    Node& n = At(index);
    n.position += clock - n.parkClock;
    waits_[index].until = kNotParked;
}

void TweenManager::UnparkAll(double clock) {
    for (uint32_t index : roots_)
        Unpark(index, clock);
}

double TweenManager::ParkedClock(uint32_t index) const {
    // During the walk, a timer after the root being stepped has not had this update's step yet.
    return updating_ && waits_[index].serial > walkSerial_ ? clockBefore_ : clock_;
}

double TweenManager::PositionOf(uint32_t index) const {
    const Node& n = At(index);
    return Parked(index) ? n.position + (ParkedClock(index) - n.parkClock) : n.position;
}

void TweenManager::Advance(uint32_t index, float deltaTime) {
    Node& n = At(index);
    // Time left over from the delay is played in the same step. With a delay of 0.5 s and steps of
    // 0.3 s, the second step reaches 0.6 and plays the remaining 0.1 s, so a delay does not make
    // the tween late by part of a frame.
    if (!n.started && n.delayElapsed < n.delay) {
        n.delayElapsed += deltaTime;
        if (n.delayElapsed < n.delay) return;
        deltaTime = n.delayElapsed - n.delay;
        n.delayElapsed = n.delay;
    }
    // Infinite for endless loops, which keeps done false below, so such a tween ends only by Kill
    // or Complete.
    const double total = TotalDuration(n);
    double target = n.position + deltaTime;
    // Steps add up in float: ten steps of 0.1 s end a 1 s tween, a few ulps short or not.
    const bool done = target >= total - kEndTolerance;
    if (done) target = total;
    GoTo(index, target);
    // GoTo runs the caller's code, which may already have ended this tween. The node can still be
    // read, as slots are not recycled during an update.
    if (n.state == State::Root && done) Finish(index, true);
}

void TweenManager::LoopAt(const Node& n, double position, int64_t& loop, float& local) const {
    // A position on a loop boundary belongs to the loop that ends there, so every loop is seen
    // reaching its end before the next one starts.
    loop = 0;
    local = 0.0f;
    if (n.duration <= 0 || position <= 0) return;
    const double d = n.duration;
    // The usual case of a single loop needs no division; a position past the end is held at the
    // end.
    if (n.loops == 1) {
        local = static_cast<float>(std::min(position, d));
        return;
    }
    // The cap keeps the quotient within the range of int64_t, since converting a larger double
    // would be undefined.
    const double q = std::min(position / d, 1.0e15);
    loop = static_cast<int64_t>(q);  // floor, as q > 0
    // With 1 s loops, position 2.0 gives q = 2 and becomes loop 1 at local time 1.0, not loop 2 at
    // 0.
    if (static_cast<double>(loop) == q) --loop;
    // A position past the last loop stays in that loop, and the clamp below then holds it at the
    // loop's end.
    if (n.loops >= 0) loop = std::min<int64_t>(loop, n.loops - 1);
    local = static_cast<float>(std::clamp(position - static_cast<double>(loop) * d, 0.0, d));
}

// customEase tells an explicit parameter of 0 from no parameters at all, which take the curve's
// default shape.
float TweenManager::Eased(const Node& n, float t) const {
    return n.customEase ? EaseProgress(n.ease, t, n.overshoot, n.period) : EaseProgress(n.ease, t);
}

void TweenManager::RunOnUpdate(Node& n) {
    if (n.extra == kNone || n.inCallback) return;
    const TweenCallback& onUpdate = extras_[n.extra].onUpdate;
    if (!onUpdate) return;
    n.inCallback = true;
    onUpdate();
    n.inCallback = false;
}

// Moves a node to an absolute position, in seconds over all loops and without the delay. It may
// lie before the current one, as happens when an enclosing sequence plays backwards. Ending the
// tween is left to the caller.
void TweenManager::GoTo(uint32_t index, double position) {
    Node& n = At(index);
    switch (n.kind) {
        case Kind::Value:
        case Kind::Shake:
            GoToValue(n, position);
            break;
        case Kind::Sequence:
            GoToSequence(n, position);
            break;
        case Kind::Timer:
        case Kind::Callback:
            // Timers have no value to apply, so they only record the time.
            n.started = true;
            n.position = position;
            RunOnUpdate(n);
            break;
    }
}

void TweenManager::GoToValue(Node& n, double position) {
    ValueData& v = ValueOf(n);
    if (!n.started) {
        n.started = true;
        getters_[v.getter](v.start);
        DropGetter(v);
    }
    int64_t loop = 0;
    float local = 0.0f;
    LoopAt(n, position, loop, local);
    const float t = n.duration > 0 ? local / n.duration : 1.0f;
    const bool backward = n.loopType == LoopType::Yoyo && loop % 2 != 0;
    const float e = Eased(n, backward ? 1.0f - t : t);

    // Incremental loops carry on from where the last loop ended.
    const double loopsDone = n.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
    const Value out = n.kind == Kind::Shake ? Shaken(n, v, e) : Interpolated(n, v, loopsDone, e);
    n.position = position;
    v.setter(out);
    if (!Ended(n)) RunOnUpdate(n);
}

TweenManager::Value TweenManager::Shaken(const Node& n, const ValueData& v, float e) const {
    ShakeData& shake = shakes_[v.shake];
    const glm::vec3 offset = shake.path.OffsetAt(e, shake.segment);
    Value out;
    if (n.valueType == ValueType::Quat) {
        using Q = tween_detail::Traits<glm::quat>;
        Q::Store(Q::Load(v.start) * Transform::QuatFromEuler(offset), out);
    } else {
        out.v = v.start.v + glm::vec4(offset, 0.0f);
    }
    return out;
}

TweenManager::Value TweenManager::Interpolated(const Node& n, const ValueData& d, double loopsDone,
                                               float e) {
    const double f = loopsDone + e;
    if (f == 1.0) return d.end;  // exactly, not start + (end - start)
    Value out;
    switch (n.valueType) {
        case ValueType::Int: {
            const double v = d.start.i + (static_cast<double>(d.end.i) - d.start.i) * f;
            const double lo = std::numeric_limits<int>::min();
            const double hi = std::numeric_limits<int>::max();
            out.i = static_cast<int>(std::lround(std::clamp(v, lo, hi)));
            break;
        }
        case ValueType::Quat: {
            using Q = tween_detail::Traits<glm::quat>;
            const glm::quat from = Q::Load(d.start);
            const glm::quat to = Q::Load(d.end);
            if (loopsDone == 0.0) {
                Q::Store(glm::slerp(from, to, e), out);
            } else {
                const glm::quat step = to * glm::inverse(from);
                const glm::quat base = glm::pow(step, static_cast<float>(loopsDone)) * from;
                Q::Store(glm::slerp(base, step * base, e), out);
            }
            break;
        }
        default:
            out.v = d.start.v + (d.end.v - d.start.v) * static_cast<float>(f);
            break;
    }
    return out;
}

float TweenManager::Playhead(const Node& s, int64_t loop, float local) const {
    // Turns time within a loop into a place on the timeline. The duration must not be 0, which
    // GoToSequence checks before calling. With InQuad on a 2 s timeline, local time 1 eases to
    // 0.25 and puts the playhead at 0.5 s.
    const float t = local / s.duration;
    const bool backward = s.loopType == LoopType::Yoyo && loop % 2 != 0;
    // An ease that overshoots cannot take the playhead off the timeline.
    return std::clamp(Eased(s, backward ? 1.0f - t : t), 0.0f, 1.0f) * s.duration;
}

void TweenManager::GoToSequence(Node& s, double position) {
    if (!s.started) {
        s.started = true;
        s.head = -1.0f;  // before the start, so items at time 0 are passed
        s.currentLoop = 0;
    }
    // With no length there are no loops to tell apart, so the playhead just moves to 0 and passes
    // the items placed there.
    if (s.duration <= 0) {
        MoveHead(s, 0.0f, true);
        if (Ended(s)) return;
    } else {
        int64_t loop = 0;
        float local = 0.0f;
        LoopAt(s, position, loop, local);
        if (loop > s.currentLoop) {
            // The loop being left is first played to its end, so that its remaining callbacks and
            // completions run before the next loop begins.
            MoveHead(s, Playhead(s, s.currentLoop, s.duration), true);
            if (Ended(s)) return;
            // A step across many loops replays only the last few; keeping the parity keeps a
            // yoyo's playhead where the skipped loops would have left it.
            int64_t firstLoop = s.currentLoop + 1;
            if (loop - firstLoop > 2) {
                firstLoop = loop - 2;
                // Going from loop 0 to loop 10, firstLoop becomes 8, which has the parity of loop
                // 0, and is moved to 7. Loops 7 to 10 are then replayed, and a yoyo enters loop 7
                // with its playhead at the end, as it should.
                if ((firstLoop - s.currentLoop) % 2 == 0) --firstLoop;
            }
            for (int64_t k = firstLoop; k <= loop; ++k) {
                s.currentLoop = k;
                // A yoyo begins each loop where the last one ended and needs no rewind.
                // Incremental sequences replay just like Restart, as only yoyo is told apart here.
                if (s.loopType != LoopType::Yoyo) {
                    MoveHead(s, -1.0f, false);  // rewind without passing anything
                    if (Ended(s)) return;
                }
                // Loops passed in between are played through to their end; only the last stops at
                // the local time.
                MoveHead(s, Playhead(s, k, k == loop ? local : s.duration), true);
                if (Ended(s)) return;
            }
        } else {
            // The same loop, or an earlier one when an enclosing yoyo plays backwards.
            s.currentLoop = loop;
            MoveHead(s, Playhead(s, loop, local), true);
            if (Ended(s)) return;
        }
    }
    s.position = position;
    RunOnUpdate(s);
}

// Moves a sequence's playhead. Moving forward walks the items in start order, moving back in
// reverse, so when items animate the same value the one that starts later wins going forward
// and the one that starts earlier wins going back. An item is stepped only when its own position
// changes, so finished items do not fight the running ones. Callbacks run when the playhead
// passes their time; an item's OnComplete runs when the playhead passes its end going forward.
// Any callback may end the sequence, which stops the walk.
void TweenManager::MoveHead(Node& s, float to, bool runCallbacks) {
    const float from = s.head;
    s.head = to;
    // A counter rather than a flag, because a silent move reaches nested sequences through GoTo,
    // whose own MoveHead asks for callbacks. They must stay silent until the outer move ends. The
    // walks below leave by break, never by return, so the count is always restored.
    if (!runCallbacks) ++silent_;
    const bool fire = silent_ == 0;
    if (to >= from) {
        for (uint32_t c = s.first; c != kNone;) {
            Node& item = At(c);
            const uint32_t next = item.next;
            if (item.kind == Kind::Callback) {
                // The interval is open at the old position and closed at the new one, and the
                // backward walk does the same. A callback at 1.0 fires when the playhead arrives
                // there and not again when it turns back from 1.0.
                if (fire && from < item.insertTime && item.insertTime <= to) {
                    Invoke(item, item.onComplete);
                    if (Ended(s)) break;
                }
            } else {
                // The item's own time. An item at 1.0 with a delay of 0.5 starts when the playhead
                // is at 1.5; below 0 it has not been reached yet.
                const double local = static_cast<double>(to) - item.insertTime - item.delay;
                if (local >= 0) {
                    const double total = TotalDuration(item);
                    const double target = std::min(local, total);
                    // The started test makes an item take its first step even if the target equals
                    // the position it already has.
                    if (!item.started || target != item.position) {
                        // Taken before GoTo changes the position, so OnComplete runs only on the
                        // step that reaches the end and not on later ones.
                        const bool wasBeforeEnd = !item.started || item.position < total;
                        GoTo(c, target);
                        if (Ended(s)) break;
                        if (fire && target >= total && wasBeforeEnd) {
                            Invoke(item, item.onComplete);
                            if (Ended(s)) break;
                        }
                    }
                }
            }
            c = next;
        }
    } else {
        for (uint32_t c = s.last; c != kNone;) {
            Node& item = At(c);
            const uint32_t prev = item.prev;
            if (item.kind == Kind::Callback) {
                if (fire && to <= item.insertTime && item.insertTime < from) {
                    Invoke(item, item.onComplete);
                    if (Ended(s)) break;
                }
            } else if (item.started) {
                // Only items that have started get here, as going back has nothing to undo on the
                // others.
                const double local = static_cast<double>(to) - item.insertTime - item.delay;
                if (local < 0) {
                    // Back before the item: show its start, and mark it unplayed so that the
                    // next pass forward replays it (and runs its completion) again.
                    if (item.position >= 0) {
                        GoTo(c, 0.0);
                        if (Ended(s)) break;
                        if (item.kind == Kind::Sequence) {
                            // GoTo leaves the inner playhead on the timeline. Putting it back to
                            // -1 lets the next forward pass cross the inner items and callbacks at
                            // time 0 again.
                            MoveHead(item, -1.0f, false);
                            item.currentLoop = 0;
                            if (Ended(s)) break;
                        }
                        // No target is below 0, so -1 differs from all of them and forces a step
                        // on the next pass forward. It also keeps further moves before the item
                        // from rewinding it again.
                        item.position = -1.0;
                    }
                } else {
                    // Going back only updates the value; OnComplete is not run for an item crossed
                    // in this direction.
                    const double target = std::min(local, TotalDuration(item));
                    if (target != item.position) {
                        GoTo(c, target);
                        if (Ended(s)) break;
                    }
                }
            }
            c = prev;
        }
    }
    if (!runCallbacks) --silent_;
}

void TweenManager::Invoke(Node& n, TweenCallback& callback) {
    // The callback stays in the node, unlike in Finish, because a later loop may have to run it
    // again. One that is already running is not entered a second time.
    if (!callback || n.inCallback) return;
    n.inCallback = true;
    callback();
    n.inCallback = false;
}

// ---------------------------------------------------------------------------------------------
// Ending

void TweenManager::Finish(uint32_t index, bool completed) {
    Node& n = At(index);
    if (n.state != State::Root) return;
    // Stale first: from here on handles to it see an ended tween, even inside its callbacks.
    n.state = State::Dead;
    ++n.generation;
    --activeCount_;
    waits_[index].until = kNotParked;
    rootsStale_ = true;
    ++rootEnds_;
    ended_.push_back(index);
    Unlink(index);
    if (completed && n.onComplete) {
        TweenCallback callback = std::move(n.onComplete);
        callback();
    }
    if (n.kind == Kind::Sequence) KillItems(n);
    if (n.extra != kNone && extras_[n.extra].onKill) {
        TweenCallback callback = std::move(extras_[n.extra].onKill);
        callback();
    }
}

void TweenManager::KillItems(Node& sequence) {
    for (uint32_t c = sequence.first; c != kNone;) {
        Node& item = At(c);
        const uint32_t next = item.next;
        if (item.state == State::Nested) {
            item.state = State::Dead;
            ++item.generation;
            ended_.push_back(c);
            Unlink(c);
            if (item.kind == Kind::Sequence) KillItems(item);
            if (item.extra != kNone && extras_[item.extra].onKill) {
                TweenCallback callback = std::move(extras_[item.extra].onKill);
                callback();
            }
        }
        c = next;
    }
}

void TweenManager::CompleteRoot(uint32_t index) {
    Node& n = At(index);
    if (n.state != State::Root) return;
    Unpark(index, ParkedClock(index));
    n.delayElapsed = n.delay;
    double target = TotalDuration(n);
    if (std::isinf(target)) {
        // Endless: finish the current loop, or the next one when this one plays backwards.
        int64_t loop = 0;
        float local = 0.0f;
        LoopAt(n, n.position, loop, local);
        if (n.loopType == LoopType::Yoyo && loop % 2 != 0) ++loop;
        target = static_cast<double>(loop + 1) * n.duration;
    }
    GoTo(index, target);
    Finish(index, true);
}

// Appends the tween to its target's chain, so a chain keeps the order in which targets were set. A
// null target is not recorded.
void TweenManager::Link(uint32_t index) {
    Node& n = At(index);
    if (!n.target || n.linked) return;
    // The reference is used up within this call, because a later insertion or erasure may move the
    // chain to another slot.
    TargetTable::Chain& chain = targets_.FindOrAdd(n.target);
    n.linked = true;
    n.targetPrev = chain.last;
    n.targetNext = kNone;
    if (chain.last != kNone) {
        At(chain.last).targetNext = index;
    } else {
        chain.first = index;
    }
    chain.last = index;
}

void TweenManager::Unlink(uint32_t index) {
    Node& n = At(index);
    if (!n.linked) return;
    n.linked = false;
    TargetTable::Chain* chain = targets_.Find(n.target);
    if (!chain) return;  // cannot happen while linked; kept so a broken chain is not a crash
    if (n.targetPrev != kNone) {
        At(n.targetPrev).targetNext = n.targetNext;
    } else {
        chain->first = n.targetNext;
    }
    if (n.targetNext != kNone) {
        At(n.targetNext).targetPrev = n.targetPrev;
    } else {
        chain->last = n.targetPrev;
    }
    n.targetPrev = n.targetNext = kNone;
    // Dropping empty chains means the table holds no more keys than there are linked tweens, so
    // the room reserved in Grow is enough. The chain pointer is no longer valid after this.
    if (chain->first == kNone) targets_.Erase(n.target);
}

int TweenManager::Kill(const void* target, bool complete) {
    const TargetTable::Chain* chain = targets_.Find(target);
    if (!chain) return 0;
    // Collect first, in the order the targets were set: ending a tween unlinks it (and its
    // callbacks may kill more), so the chain cannot be walked while ending them. A tween inside
    // a sequence stands for the running sequence that holds it.
    const size_t begin = matches_.size();
    for (uint32_t c = chain->first; c != kNone; c = At(c).targetNext) {
        uint32_t r = c;
        while (At(r).parent != kNone)
            r = At(r).parent;
        Node& root = At(r);
        // The mark keeps a sequence with several items on this target from being collected, and
        // counted, more than once.
        if (root.state != State::Root || root.marked) continue;
        root.marked = true;
        matches_.emplace_back(r, root.generation);
    }
    const size_t end = matches_.size();
    // Cleared before anything is ended, because a callback may call Kill again and needs unmarked
    // nodes to collect.
    for (size_t k = begin; k < end; ++k)
        At(matches_[k].first).marked = false;
    int count = 0;
    for (size_t k = begin; k < end; ++k) {
        // Copied, not referenced, as a nested Kill may make matches_ grow.
        const auto [index, generation] = matches_[k];
        if (!ResolveRoot(index, generation)) continue;  // ended by an earlier one's callback
        ++count;
        if (complete) {
            CompleteRoot(index);
        } else {
            Finish(index, false);
        }
    }
    matches_.resize(begin);
    return count;
}

int TweenManager::Complete(const void* target) {
    return Kill(target, true);
}

// Ends everything without OnComplete. Dead and nested entries still listed in roots_ are turned
// away by Finish; nested items end along with their sequence.
void TweenManager::KillAll() {
    // Re-reads the size: tweens made by OnKill callbacks are killed too.
    for (size_t k = 0; k < roots_.size(); ++k)
        Finish(roots_[k], false);
}

// ---------------------------------------------------------------------------------------------
// Sequences

bool TweenManager::CanAdd(const Node& sequence, const Tween& item) const {
    if (item.manager_ != this || sequence.started) return false;
    // ResolveRoot rejects stale tweens and those already in a sequence. With the self test below,
    // no cycle can form, because a sequence that has been nested is no longer a root and accepts
    // no items.
    const Node* n = ResolveRoot(item.index_, item.generation_);
    return n && !n->started && n != &sequence;
}

void TweenManager::AddItem(Node& s, uint32_t sequenceIndex, uint32_t index, float at, bool front) {
    Node& item = At(index);
    if (item.state == State::Root) {
        item.state = State::Nested;
        --activeCount_;
        rootsStale_ = true;
        ++rootEnds_;
    }
    if (item.loops < 0) item.loops = 1;
    item.playing = true;  // the sequence decides when its items play
    item.parent = sequenceIndex;
    item.insertTime = NonNegative(at);
    // Items stay ordered by start time; equal starts keep the order they were added in.
    uint32_t after = kNone;
    if (!front) {
        after = s.last;
        while (after != kNone && At(after).insertTime > item.insertTime)
            after = At(after).prev;
    }
    item.prev = after;
    item.next = after == kNone ? s.first : At(after).next;
    if (item.next != kNone) {
        At(item.next).prev = index;
    } else {
        s.last = index;
    }
    if (after != kNone) {
        At(after).next = index;
    } else {
        s.first = index;
    }
    s.duration = std::max(s.duration, static_cast<float>(item.insertTime + Span(item)));
}

// The gate for everything that places items: null once the sequence has started, ended or been
// nested, so late additions have no effect.
TweenManager::Node* TweenManager::Building(uint32_t i, uint32_t g) const {
    Node* s = ResolveRoot(i, g);
    return s && s->kind == Kind::Sequence && !s->started ? s : nullptr;
}

void TweenManager::Place(uint32_t i, uint32_t g, Tween item, Placement where, float at) {
    Node* s = Building(i, g);
    if (!s || !CanAdd(*s, item)) return;
    const float span = static_cast<float>(Span(At(item.index_)));
    switch (where) {
        case Placement::Append:
            // The end of the longest item so far, not of the last one added. After Append of 1 s
            // and Join of 2 s, the next Append starts at 2 s.
            at = s->duration;
            break;
        case Placement::Join:
            at = s->lastInsertTime;
            break;
        case Placement::Insert:
            at = NonNegative(at);
            break;
        case Placement::Prepend:
            // All items shift by the same amount, which keeps their order and spacing.
            for (uint32_t c = s->first; c != kNone; c = At(c).next)
                At(c).insertTime += span;
            s->duration += span;
            at = 0.0f;
            break;
    }
    // What Join lines up with. Intervals and callbacks do not change it, so a Join after
    // AppendCallback still starts beside the last placed tween.
    s->lastInsertTime = at;
    AddItem(*s, i, item.index_, at, where == Placement::Prepend);
}

void TweenManager::AppendInterval(uint32_t i, uint32_t g, float seconds) {
    // An interval is just extra length without a node; later appends start after it.
    if (Node* s = Building(i, g)) s->duration += NonNegative(seconds);
}

void TweenManager::InsertCallback(uint32_t i, uint32_t g, float at, bool append,
                                  TweenCallback callback) {
    // Tested before allocating, otherwise a refused callback would leave behind a node that
    // belongs to no sequence.
    if (!Building(i, g)) return;
    const uint32_t index = Allocate(Kind::Callback);
    At(index).onComplete = std::move(callback);
    Node& s = At(i);  // looked up again: nothing moves, but Allocate may have grown the pool
    AddItem(s, i, index, append ? s.duration : NonNegative(at), false);
}

// ---------------------------------------------------------------------------------------------
// Handle operations

void TweenManager::SetEase(uint32_t i, uint32_t g, Ease ease, bool custom, float overshoot,
                           float period) {
    // Also allowed on nested and running tweens; a change in mid-play takes effect on the next
    // step.
    if (Node* n = Resolve(i, g)) {
        n->ease = ease;
        n->customEase = custom;
        n->overshoot = std::isfinite(overshoot) ? overshoot : 0.0f;
        n->period = std::isfinite(period) ? period : 0.0f;
    }
}

void TweenManager::SetDelay(uint32_t i, uint32_t g, float seconds) {
    Node* n = ResolveRoot(i, g);
    if (n && !n->started) n->delay = NonNegative(seconds);
}

void TweenManager::SetLoops(uint32_t i, uint32_t g, int loops, LoopType type) {
    Node* n = ResolveRoot(i, g);
    if (!n || n->started) return;
    // Stored as -1 or at least 1, which TotalDuration and LoopAt rely on.
    n->loops = loops < 0 ? -1 : std::max(1, loops);
    n->loopType = type;
}

void TweenManager::SetTarget(uint32_t i, uint32_t g, const void* target) {
    Node* n = Resolve(i, g);
    // Setting the same target again returns early and keeps the tween's place in the chain.
    if (!n || n->target == target) return;
    // Must precede the assignment, as Unlink looks up the chain by the old target.
    Unlink(i);
    n->target = target;
    Link(i);
}

void TweenManager::SetUpdate(uint32_t i, uint32_t g, bool ignoreTimeScale) {
    if (Node* n = ResolveRoot(i, g)) {
        Unpark(i, ParkedClock(i));
        n->ignoreTimeScale = ignoreTimeScale;
    }
}

void TweenManager::SetCallback(uint32_t i, uint32_t g, Callback which, TweenCallback callback) {
    Node* n = Resolve(i, g);
    // A callback replaced while it runs would destroy the code being run.
    if (!n || n->inCallback) return;
    if (which == Callback::Update && callback) Unpark(i, ParkedClock(i));
    switch (which) {
        case Callback::Complete:
            n->onComplete = std::move(callback);
            break;
        case Callback::Update:
            if (callback || n->extra != kNone) ExtraOf(*n).onUpdate = std::move(callback);
            break;
        case Callback::Kill:
            if (callback || n->extra != kNone) ExtraOf(*n).onKill = std::move(callback);
            break;
    }
}

void TweenManager::KillHandle(uint32_t i, uint32_t g, bool complete) {
    if (!ResolveRoot(i, g)) return;
    if (complete) {
        CompleteRoot(i);
    } else {
        Finish(i, false);
    }
}

void TweenManager::SetPlaying(uint32_t i, uint32_t g, bool playing) {
    if (Node* n = ResolveRoot(i, g)) {
        if (!playing) Unpark(i, ParkedClock(i));
        n->playing = playing;
    }
}

bool TweenManager::IsPlaying(uint32_t i, uint32_t g) const {
    const Node* n = Resolve(i, g);
    // Climbs through the enclosing sequences, because an item advances only while all of them do.
    // A tween still waiting out its delay counts as playing.
    while (n) {
        if (!n->playing) return false;
        if (n->parent == kNone) return true;
        n = &At(n->parent);
    }
    return false;
}

float TweenManager::Duration(uint32_t i, uint32_t g, bool includeLoops) const {
    const Node* n = Resolve(i, g);
    if (!n) return 0.0f;
    return includeLoops ? static_cast<float>(TotalDuration(*n)) : n->duration;
}

float TweenManager::Elapsed(uint32_t i, uint32_t g, bool includeLoops) const {
    const Node* n = Resolve(i, g);
    const double position = n ? PositionOf(i) : 0.0;
    if (!n || position <= 0) return 0.0f;
    if (includeLoops) return static_cast<float>(position);
    int64_t loop = 0;
    float local = 0.0f;
    LoopAt(*n, position, loop, local);
    return local;
}

const void* TweenManager::TargetOf(uint32_t i, uint32_t g) const {
    const Node* n = Resolve(i, g);
    return n ? n->target : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Handles

bool Tween::IsActive() const {
    // A default-constructed handle has no manager. The methods below test for that first and then
    // do nothing or return a zero value.
    return manager_ && manager_->Resolve(index_, generation_);
}
bool Tween::IsPlaying() const {
    return manager_ && manager_->IsPlaying(index_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    // Passing false drops any shape set earlier, so the curve returns to its default parameters.
    if (manager_) manager_->SetEase(index_, generation_, ease, false, 0.0f, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (manager_) manager_->SetEase(index_, generation_, ease, true, overshootOrAmplitude, period);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (manager_) manager_->SetDelay(index_, generation_, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (manager_) manager_->SetLoops(index_, generation_, loops, type);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (manager_) manager_->SetTarget(index_, generation_, target);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (manager_) manager_->SetUpdate(index_, generation_, ignoreTimeScale);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (manager_) {
        manager_->SetCallback(index_, generation_, TweenManager::Callback::Complete,
                              std::move(callback));
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (manager_) {
        manager_->SetCallback(index_, generation_, TweenManager::Callback::Update,
                              std::move(callback));
    }
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (manager_) {
        manager_->SetCallback(index_, generation_, TweenManager::Callback::Kill,
                              std::move(callback));
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (manager_) manager_->KillHandle(index_, generation_, complete);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Pause() {
    if (manager_) manager_->SetPlaying(index_, generation_, false);
}

void Tween::Play() {
    if (manager_) manager_->SetPlaying(index_, generation_, true);
}

float Tween::Duration(bool includeLoops) const {
    return manager_ ? manager_->Duration(index_, generation_, includeLoops) : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    return manager_ ? manager_->Elapsed(index_, generation_, includeLoops) : 0.0f;
}

const void* Tween::Target() const {
    return manager_ ? manager_->TargetOf(index_, generation_) : nullptr;
}

Sequence& Sequence::Append(Tween tween) {
    // The time is passed as 0 because Place works it out from the sequence; only Insert uses the
    // argument.
    if (manager_) manager_->Place(index_, generation_, tween, TweenManager::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (manager_) manager_->Place(index_, generation_, tween, TweenManager::Placement::Prepend, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (manager_) manager_->Place(index_, generation_, tween, TweenManager::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (manager_) {
        manager_->Place(index_, generation_, tween, TweenManager::Placement::Insert, atSeconds);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (manager_) manager_->AppendInterval(index_, generation_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // With append set, the time given is ignored and the callback lands at the current end of the
    // timeline, intervals included.
    if (manager_) manager_->InsertCallback(index_, generation_, 0, true, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (manager_) {
        manager_->InsertCallback(index_, generation_, atSeconds, false, std::move(callback));
    }
    return *this;
}

}  // namespace engine
