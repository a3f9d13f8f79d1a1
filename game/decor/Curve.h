#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game {

// A factor over [0, 1] given by keys (time, value) in rising time order, eased smoothly from
// key to key; held flat before the first key and after the last. No keys: 0 everywhere.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<glm::vec2> keys) : keys_(std::move(keys)) {}

    float Evaluate(float t) const;
    const std::vector<glm::vec2>& keys() const { return keys_; }

private:
    std::vector<glm::vec2> keys_;
};

}  // namespace game
