/*
 * Turns draws from the seeded engine into floats and disc points, so results depend on the order
 * of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    const float t = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the radius squared, so the root prevents crowding at the centre: 0.25 gives
    // radius 0.5, which encloses a quarter of the disc.
    const float r = std::sqrt(Range(0.0f, 1.0f));
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
