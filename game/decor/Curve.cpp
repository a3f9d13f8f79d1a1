/*
 * Finds the two keys around t and blends their values with a smoothstep; times outside the keys
 * take the nearest end value.
 */
#include "game/decor/Curve.h"

#include <cmath>

namespace game {

float Curve::Evaluate(float t) const {
    if (keys_.empty() || std::isnan(t)) return keys_.empty() ? 0.0f : keys_.front().y;
    if (t <= keys_.front().x) return keys_.front().y;
    if (t >= keys_.back().x) return keys_.back().y;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const glm::vec2 a = keys_[i - 1];
        const glm::vec2 b = keys_[i];
        if (t > b.x) continue;
        const float span = b.x - a.x;
        if (span <= 0.0f) return b.y;
        const float u = (t - a.x) / span;
        // Flat at both keys: u = 0.25 gives 0.0625 * 2.5, about 0.156.
        const float s = u * u * (3.0f - 2.0f * u);
        return a.y + (b.y - a.y) * s;
    }
    return keys_.back().y;
}

}  // namespace game
