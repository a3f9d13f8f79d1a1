#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace game {

// A quick, generous test of a perspective camera's view widened by a margin (a share of the
// screen's width and height beyond each edge): a point it calls outside projects off the widened
// screen or behind the camera, by far more than any rounding. A point it lets through still needs
// the exact projection. Unset for an orthographic camera or a degenerate one.
class ViewCone {
public:
    static std::optional<ViewCone> Of(const engine::Camera& camera, float margin);

    bool Outside(glm::vec3 point) const {
        const glm::vec3 d = point - origin_;
        // Room for the rounding of this test and of the projection, which reach the same numbers
        // by other steps.
        const float slack = 1e-3f * (std::abs(d.x) + std::abs(d.y) + std::abs(d.z)) + 1e-3f;
        const float depth = glm::dot(forward_, d);
        if (depth < -slack) return true;
        const float reach = std::max(depth, 0.0f) + slack;
        return std::abs(glm::dot(right_, d)) > across_ * reach + slack ||
               std::abs(glm::dot(up_, d)) > upward_ * reach + slack;
    }

private:
    glm::vec3 origin_{0.0f};
    glm::vec3 right_{1.0f, 0.0f, 0.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    // How far off the axis, per unit of depth, the widened screen's edges lie.
    float across_ = 1.0f;
    float upward_ = 1.0f;
};

}  // namespace game
