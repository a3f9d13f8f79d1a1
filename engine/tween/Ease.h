#pragma once

namespace engine {

// The standard easing curves by name. Each maps progress t in [0, 1] to eased progress, 0 at
// t = 0 and (except the Flash family with an even flash count) 1 at t = 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What every new tween eases with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Default shape parameters, used when a tween sets an ease without parameters.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// Eased progress with each curve's default shape.
float EaseProgress(Ease ease, float t);

// Eased progress with an explicit shape:
// - Back: overshootOrAmplitude is the overshoot (the default is kDefaultBackOvershoot).
// - Elastic: overshootOrAmplitude is the amplitude (below 1 counts as 1), period the length of one
//   oscillation in units of the duration (0 takes kDefaultElasticPeriod, × 1.5 for InOut).
// - Flash: overshootOrAmplitude is the number of flashes, rounded (below 1 counts as 1, a plain
//   ramp); the value runs start → end → start ... so an odd count ends at the end value and an
//   even one at the start. period in [-1, 1] is the decay: above 0 the flashes fade towards the
//   final value, below 0 they grow from the start value. InFlash, OutFlash and InOutFlash run the
//   flashes on quadratically eased time (speeding up, slowing down, both).
// Other curves ignore the parameters.
float EaseProgress(Ease ease, float t, float overshootOrAmplitude, float period);

}  // namespace engine
