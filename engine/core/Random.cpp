/*
 * Builds float ranges and disc points from integer draws on one seeded engine, so call order
 * shapes the results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

float Random::Range(float minInclusive, float maxInclusive) {
    // An empty range leaves the engine unadvanced.
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    const auto bits = static_cast<uint32_t>(UniformBelow(engine_, (1u << 24) + 1));
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.28318530718f);
    // The root spreads points evenly by area: a draw of 0.25 gives r = 0.5, which encloses a
    // quarter of the disc.
    const float r = std::sqrt(Range(0.0f, 1.0f));
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
