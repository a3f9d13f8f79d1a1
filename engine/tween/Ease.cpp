/*
 * Maps a tween's linear progress t to eased progress. The short overload fills in default
 * parameters and forwards to the full one, which settles the ends first and then picks a formula.
 * The two extra parameters change meaning with the family: overshoot for Back, amplitude and
 * period for Elastic, flash count and decay for Flash. Back and Elastic may leave the range 0 to 1
 * on the way, so callers must not assume a bounded result.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// Two parabolas that meet at t = 0.5, where both give 0.5; at t = 0.25 the result is 0.125.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic curve start at 0 for the given amplitude.
float ElasticShift(float& amplitude, float period) {
    // An amplitude below 1 would put asin out of its domain, so it is raised to 1 in the caller's
    // variable as well. An amplitude of 2 gives asin(0.5), a shift of period / 12.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = ElasticShift(a, p);
    // With t now running from -1 to 0, the exponential grows from 2^-10 to 1, so the swings widen
    // towards the end.
    t -= 1.0f;
    return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = ElasticShift(a, p);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = ElasticShift(a, p);
    // Time is stretched to -1..1 so that one sine wave spans both halves. At the middle the wave
    // is -1, and both branches give 0.5.
    t = 2.0f * t - 1.0f;
    const float wave = a * std::sin((t - s) * kTwoPi / p);
    if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
    return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
}

float Flash(float u, float flashesParam, float decay) {
    // The count is rounded to a whole number of segments, at least one, so 2.5 becomes 3.
    const int flashes = std::max(1, static_cast<int>(std::lround(flashesParam)));
    decay = std::clamp(decay, -1.0f, 1.0f);
    // A triangle wave: even segments rise 0 → 1, odd ones fall back.
    const float scaled = u * static_cast<float>(flashes);
    // At u = 1 the product equals the count; the cap keeps that point in the last segment, with
    // local = 1.
    const int segment = std::min(flashes - 1, static_cast<int>(scaled));
    const float local = scaled - static_cast<float>(segment);
    const float wave = segment % 2 == 0 ? local : 1.0f - local;
    // An odd count ends on a rise, at 1; an even count ends back at 0.
    const float final = flashes % 2 == 1 ? 1.0f : 0.0f;
    // The envelope keeps both ends exact: fading pulls the wave towards where it ends, growing
    // scales it up from where it starts.
    if (decay > 0.0f) return final + (wave - final) * (1.0f - decay * u);
    // With one flash and decay -1, u = 0.5 gives 0.5 * (1 - 0.5) = 0.25.
    if (decay < 0.0f) return wave * (1.0f + decay * (1.0f - u));
    return wave;
}

}  // namespace

float EaseProgress(Ease ease, float t) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return EaseProgress(ease, t, kDefaultBackOvershoot, 0.0f);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return EaseProgress(ease, t, kDefaultElasticAmplitude, 0.0f);
        // For the Flash family these values mean one flash without decay, a single rise from 0 to
        // 1.
        default:
            return EaseProgress(ease, t, 1.0f, 0.0f);
    }
}

// The comparison for the lower end is written so that a NaN t also yields 0.
float EaseProgress(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Exact ends, whatever the rounding of the formulas: a sequence's playhead must reach the
    // items that end where it ends. The Flash family computes its own (exact) ends.
    if (!(t > 0.0f)) return 0.0f;
    const bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
                       ease == Ease::InOutFlash;
    if (t >= 1.0f) {
        if (!flash) return 1.0f;
        // Flash must still run at the end, because an even count finishes at 0 and not at 1.
        t = 1.0f;
    }
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1): with s = 1, t = 0.25 gives -0.03125, the pull
            // back before the move.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The larger factor deepens the overshoot, which the 0.5 below halves. The halves meet
            // at 0.5 for any k.
            const float k = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((k + 1.0f) * u - k);
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
            // A period of 0 or less selects the default, which also keeps the division by the
            // period valid.
            return InElastic(t, s, period > 0.0f ? period : kDefaultElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, s, period > 0.0f ? period : kDefaultElasticPeriod);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period > 0.0f ? period : kDefaultElasticPeriod * 1.5f);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::Flash:
            return Flash(t, s, period);
        case Ease::InFlash:
            return Flash(InQuad(t), s, period);
        case Ease::OutFlash:
            return Flash(OutQuad(t), s, period);
        case Ease::InOutFlash:
            return Flash(InOutQuad(t), s, period);
    }
    // A value without a case above falls back to linear progress.
    return t;
}

}  // namespace engine
