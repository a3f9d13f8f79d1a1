#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

struct CameraBlend {
    enum class Style { Cut, EaseInOut, Linear };
    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds; 0 or less is a cut
};

// Sits on the real camera's object and shows the best live virtual camera through it.
//
// Every LateUpdate (after everything has moved) it picks the live virtual camera of its scene
// with the highest priority, ties going to the one activated or prioritized last. When that
// choice changes it blends over defaultBlend from the view it showed last frame to the new
// camera's view; the old view is held still, so a switch during a blend starts from wherever the
// blend had got to. When the old and the new camera look at the same target, the blend keeps
// that target in the middle of the picture: the old view is held still relative to the target,
// the camera swings round the target (the arm from the aim point to the camera turns and
// stretches from the old to the new one) rather than straight through it, and it is turned at
// every step to face the target. The first camera it ever shows is cut to. With no live virtual
// camera it leaves the real camera where it was. The result goes into the transform of this object
// and the field of view of its Camera, if it has one.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    // Blend and drive the virtual cameras by unscaled time, so a paused game still blends.
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_; }
    bool IsBlending() const { return blending_; }
    // What the real camera shows, as of the last LateUpdate.
    const CameraState& CurrentState() const { return current_; }

    void Awake() override;
    void LateUpdate() override;

private:
    VirtualCamera* PickLive() const;
    float Eased(float t) const;
    // The blended view round the shared target at eased fraction e.
    CameraState BlendRoundTarget(const VirtualCamera& next, const CameraState& to, float e) const;

    Camera* output_ = nullptr;
    VirtualCamera* active_ = nullptr;
    bool hasState_ = false;
    CameraState current_;

    bool blending_ = false;
    CameraState blendFrom_;
    CameraBlend::Style blendStyle_ = CameraBlend::Style::Cut;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
    // Set when both ends of the running blend look at this target.
    Transform* blendTarget_ = nullptr;
    glm::vec3 blendFromLookOffset_{0.0f};
    glm::vec3 blendFromArm_{0.0f};  // from the old aim point to the old camera
};

}  // namespace engine
