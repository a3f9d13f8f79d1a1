#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The real camera: a projection placed by its object's transform. It looks along the transform's
// forward (+z) with +x to the right of the screen and +y up. Position and rotation count, scale
// does not.
//
// Degenerate settings (a zero-sized screen, a field of view of 0 or 180, a far plane in front of
// the near one) are pulled to the nearest usable value when a matrix is built, so a tween that
// overshoots never produces NaN.
class Camera : public Component {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
        glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Set by the app from the window; headless runs keep the portrait reference screen.
    int pixelWidth = 1080;
    int pixelHeight = 1920;

    float aspect() const;

    // World to OpenGL eye space (right-handed, looking down -z). Our world is left-handed
    // (+x right, +y up, +z forward), so this matrix mirrors z and its determinant is -1: a
    // triangle keeps its on-screen winding only if the renderer flips its front-face rule.
    glm::mat4 ViewMatrix() const;
    // OpenGL clip space: depth -1 at the near plane, +1 at the far plane.
    glm::mat4 ProjectionMatrix() const;

    // Pixels with the origin at the bottom-left; z is the depth in front of the camera in world
    // units, negative behind it. A point behind a perspective camera comes out mirrored through
    // the screen centre, as a perspective divide by a negative depth gives.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // WorldToScreenPoint's numbers for many points while the camera stands still: the pose and
    // the field of view's tangent are read once, not per point.
    class ScreenProjector {
    public:
        // Inline: the pilot and the arrows project every bot each frame, and a call took more
        // than the arithmetic (the point went through memory to be packed again).
        glm::vec3 Project(glm::vec3 world) const {
            const glm::vec3 local = inverseRotation_ * (world - position_);
            const float depth = local.z;
            // Normalised device x and y straight from the camera's own axes; the same numbers
            // the projection matrix gives, without its depth range getting in the way.
            glm::vec2 ndc;
            if (orthographic_) {
                ndc = glm::vec2(local.x / (height_ * aspect_), local.y / height_);
            } else {
                const float w =
                    std::abs(depth) < kMinDepth ? std::copysign(kMinDepth, depth) : depth;
                ndc = glm::vec2(local.x / (w * height_ * aspect_), local.y / (w * height_));
            }
            const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * size_;
            return {pixels.x, pixels.y, depth};
        }

    private:
        friend class Camera;
        static constexpr float kMinDepth = 1e-6f;
        glm::vec3 position_{0.0f};
        glm::quat inverseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
        bool orthographic_ = false;
        float height_ = 1.0f;  // orthographic half height, or the tangent of half the field of view
        float aspect_ = 1.0f;
        glm::vec2 size_{1.0f};
    };
    ScreenProjector Projector() const;
    // The inverse: screen pixels and a depth in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // From the near plane through the given pixel.
    Ray ScreenPointToRay(glm::vec2 screen) const;

private:
    float SafeFieldOfView() const;
    float SafeNear() const;
    float SafeFar() const;
    float SafeOrthographicSize() const;
};

}  // namespace engine
