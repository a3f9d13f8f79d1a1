#include "engine/camera/CameraBrain.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Frame times summed in float can fall a hair short of the blend time; finishing within this
// much keeps "after defaultBlend seconds the view is the target's" exact.
constexpr float kBlendSlack = 1e-4f;

// Turns `from` towards `to` by the fraction t of the angle between them, round the shortest way
// (round the world's up axis when they point opposite ways), and stretches its length linearly.
glm::vec3 SwingArm(const glm::vec3& from, const glm::vec3& to, float t) {
    const float a = glm::length(from);
    const float b = glm::length(to);
    const float length = a + (b - a) * t;
    if (a < 1e-6f || b < 1e-6f) return glm::mix(from, to, t);
    const glm::vec3 u = from / a;
    const glm::vec3 v = to / b;
    const float cosine = glm::clamp(glm::dot(u, v), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle < 1e-4f) return u * length;
    glm::vec3 axis = glm::cross(u, v);
    if (glm::dot(axis, axis) < 1e-10f) {
        axis = glm::cross(u, glm::vec3(0, 1, 0));
        if (glm::dot(axis, axis) < 1e-10f) axis = glm::cross(u, glm::vec3(1, 0, 0));
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * u * length;
}

}  // namespace

void CameraBrain::Awake() {
    output_ = gameObject().GetComponent<Camera>();
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::LiveCameras()) {
        if (&v->scene() != &scene() || !v->isActiveAndEnabled()) continue;
        // Later entries were activated later, so >= hands them the tie.
        if (!best || v->priority >= best->priority) best = v;
    }
    return best;
}

float CameraBrain::Eased(float t) const {
    switch (blendStyle_) {
        case CameraBlend::Style::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlend::Style::Linear:
            return t;
        case CameraBlend::Style::Cut:
            break;
    }
    return 1.0f;
}

CameraState CameraBrain::BlendRoundTarget(const VirtualCamera& next, const CameraState& to,
                                          float e) const {
    const glm::vec3 targetAt = blendTarget_->position();
    const glm::vec3 toArm = to.position - (targetAt + next.lookAtOffset);
    const glm::vec3 aim = targetAt + glm::mix(blendFromLookOffset_, next.lookAtOffset, e);
    const glm::vec3 arm = SwingArm(blendFromArm_, toArm, e);
    CameraState out = CameraState::Lerp(blendFrom_, to, e);
    out.position = aim + arm;
    // The plain blend of the two rotations, turned the least that makes it face the aim point:
    // at either end it is that end's own rotation, in between the target stays centred.
    if (glm::dot(arm, arm) > 1e-10f) {
        const glm::vec3 facing = out.rotation * glm::vec3(0, 0, 1);
        out.rotation = glm::normalize(glm::rotation(facing, glm::normalize(-arm)) * out.rotation);
    }
    return out;
}

void CameraBrain::LateUpdate() {
    const Time& clock = scene().time;
    const float dt = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;

    VirtualCamera* next = PickLive();
    if (!next) {
        active_ = nullptr;
        blending_ = false;
        return;
    }

    if (next != active_) {
        const bool cut = !hasState_ || defaultBlend.style == CameraBlend::Style::Cut ||
                         defaultBlend.time <= 0.0f;
        blending_ = !cut;
        blendTarget_ = nullptr;
        if (blending_) {
            blendFrom_ = current_;
            blendStyle_ = defaultBlend.style;
            blendDuration_ = defaultBlend.time;
            blendElapsed_ = 0.0f;
            if (active_ && active_->LookAt && active_->LookAt == next->LookAt) {
                blendTarget_ = next->LookAt;
                blendFromLookOffset_ = active_->lookAtOffset;
                blendFromArm_ =
                    current_.position - (blendTarget_->position() + blendFromLookOffset_);
            }
        }
        active_ = next;
        // Damping would otherwise drag the newcomer in from wherever it was last driven.
        next->SnapToTarget();
    } else {
        next->UpdateState(dt);
        if (blending_) blendElapsed_ += dt;
    }

    const CameraState target = next->State();
    if (blending_ && blendElapsed_ + kBlendSlack >= blendDuration_) blending_ = false;
    if (!blending_) {
        current_ = target;
    } else if (blendTarget_) {
        current_ = BlendRoundTarget(*next, target, Eased(blendElapsed_ / blendDuration_));
    } else {
        current_ = CameraState::Lerp(blendFrom_, target, Eased(blendElapsed_ / blendDuration_));
    }
    hasState_ = true;

    Transform& self = transform();
    self.SetPosition(current_.position);
    self.SetRotation(current_.rotation);
    if (output_) output_->fieldOfView = current_.fov;
}

}  // namespace engine
