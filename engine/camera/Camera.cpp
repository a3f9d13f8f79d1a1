/*
 * Turns a camera's settings and its object's pose into matrices, and maps points between world and
 * screen. The Safe helpers clamp settings as they are read and leave the fields unchanged. Point
 * mapping works along the camera's own axes instead of through the matrices, so a change to the
 * projection must be made in both places.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

float Camera::aspect() const {
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    return w / h;
}

float Camera::SafeFieldOfView() const {
    return std::clamp(fieldOfView, 0.01f, 179.0f);
}

float Camera::SafeNear() const {
    return std::max(nearClipPlane, 1e-4f);
}

float Camera::SafeFar() const {
    // Near 0.3 with far 0.1 gives 0.3004, which keeps the depth range the projection divides by
    // above zero.
    return std::max(farClipPlane, SafeNear() * 1.001f + 1e-4f);
}

float Camera::SafeOrthographicSize() const {
    return std::max(orthographicSize, 1e-4f);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Transposing inverts a rotation matrix only if the quaternion is unit length, hence the
    // normalize. The translation applies first.
    const glm::mat4 worldToLocal = glm::transpose(glm::mat4_cast(glm::normalize(t.rotation()))) *
                                   glm::translate(glm::mat4(1.0f), -t.position());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = SafeOrthographicSize();
        const float w = h * aspect();
        return glm::orthoRH_NO(-w, w, -h, h, SafeNear(), SafeFar());
    }
    return glm::perspectiveRH_NO(glm::radians(SafeFieldOfView()), aspect(), SafeNear(), SafeFar());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return Projector().Project(world);
}

Camera::ScreenProjector Camera::Projector() const {
    const Transform& t = transform();
    ScreenProjector p;
    p.position_ = t.position();
    p.inverseRotation_ = glm::inverse(glm::normalize(t.rotation()));
    p.orthographic_ = orthographic;
    p.height_ =
        orthographic ? SafeOrthographicSize() : std::tan(glm::radians(SafeFieldOfView()) * 0.5f);
    p.aspect_ = aspect();
    p.size_ = glm::vec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    return p;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 size(static_cast<float>(std::max(pixelWidth, 1)),
                         static_cast<float>(std::max(pixelHeight, 1)));
    // Maps pixels to -1..1: x = 810 on a 1080-wide screen gives 0.5.
    const glm::vec2 ndc = glm::vec2(screen.x, screen.y) / size * 2.0f - 1.0f;
    const float depth = screen.z;
    glm::vec3 local;
    if (orthographic) {
        const float h = SafeOrthographicSize();
        local = glm::vec3(ndc.x * h * aspect(), ndc.y * h, depth);
    } else {
        const float tanHalf = std::tan(glm::radians(SafeFieldOfView()) * 0.5f);
        // The visible half height grows with depth: at 60 degrees and depth 10 it is about 5.77.
        // Depth 0 collapses every pixel onto the camera's position.
        local = glm::vec3(ndc.x * depth * tanHalf * aspect(), ndc.y * depth * tanHalf, depth);
    }
    const Transform& t = transform();
    return t.position() + glm::normalize(t.rotation()) * local;
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const float n = SafeNear();
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screen, n));
    // One unit deeper on the same pixel: orthographic rays come out parallel to forward, while
    // perspective rays fan out from the camera's position.
    const glm::vec3 farPoint = ScreenToWorldPoint(glm::vec3(screen, n + 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
