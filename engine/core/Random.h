#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/MersenneTwister64.h"
#include "engine/core/UniformDraw.h"

namespace engine {

// The one source of randomness of a scene; seeded, so a run can be replayed.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform over [minInclusive, maxExclusive); an empty range yields minInclusive. Inline: a
    // shuffle of a big level's props draws once per prop.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
        return static_cast<int>(minInclusive + static_cast<int64_t>(UniformBelow(engine_, span)));
    }
    // Uniform over [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform over [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform over the disc of radius 1.
    glm::vec2 InsideUnitCircle();

    MersenneTwister64& Engine() { return engine_; }

private:
    MersenneTwister64 engine_;
};

}  // namespace engine
