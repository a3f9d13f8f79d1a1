#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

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
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    // Uniform over [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform over [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform over the disc of radius 1.
    glm::vec2 InsideUnitCircle();

    std::mt19937_64& Engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
