#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Frame times summed in float can fall a hair short of the blend time; finishing within this
// much keeps "after defaultBlend seconds the view is the target's" exact.
constexpr float kBlendSlack = 1e-4f;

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
        if (blending_) {
            blendFrom_ = current_;
            blendStyle_ = defaultBlend.style;
            blendDuration_ = defaultBlend.time;
            blendElapsed_ = 0.0f;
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
    current_ = blending_
                   ? CameraState::Lerp(blendFrom_, target, Eased(blendElapsed_ / blendDuration_))
                   : target;
    hasState_ = true;

    Transform& self = transform();
    self.SetPosition(current_.position);
    self.SetRotation(current_.rotation);
    if (output_) output_->fieldOfView = current_.fov;
}

}  // namespace engine
