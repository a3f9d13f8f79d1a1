#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/NoiseProfile.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// A view the brain can show: where the real camera goes, where it points and how wide it sees.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;

    // Position and field of view straight, rotation the short way round.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

// A candidate view for the real camera. The live one with the highest priority is shown by the
// CameraBrain, which also drives it: once a frame, after everything else moved, the brain calls
// UpdateState, which runs the stages in order:
//   1. follow: the object moves to Follow's position + followOffset (a world-space offset, so
//      the target's rotation does not swing the camera), eased in by followDamping;
//   2. aim: the object turns to look at LookAt's position + lookAtOffset, or keeps its own
//      rotation when there is no LookAt;
//   3. noise: Perlin noise from noiseProfile, scaled by the gains, is added on top in State()
//      but never written to the object, so shakes do not accumulate.
// Without Follow the object stays wherever it was put.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Transform* Follow = nullptr;
    Transform* LookAt = nullptr;

    glm::vec3 followOffset{0.0f};
    // Seconds for the position to close about 99% of a jump of the target; 0 sticks to it.
    float followDamping = 0.0f;

    glm::vec3 lookAtOffset{0.0f};

    float fieldOfView = 60.0f;  // vertical, degrees

    const NoiseProfile* noiseProfile = nullptr;  // none: no noise
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    // The view as of the last update: the object's pose with the noise on top.
    CameraState State() const;

    // Runs the stages for a frame of deltaTime seconds. The first update after activation jumps
    // straight to the target, whatever the damping.
    void UpdateState(float deltaTime);
    // Places the object on its follow and aim targets now, ignoring damping.
    void SnapToTarget();

    // Moves this camera behind every other live one of its priority, so it wins their tie.
    void Prioritize();

    // Noise time so far: seconds of UpdateState scaled by frequencyGain.
    float noiseTime() const { return noiseTime_; }

    // Enabled virtual cameras of every scene, earliest activated (or prioritized) first.
    static const std::vector<VirtualCamera*>& LiveCameras() { return Registry(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<VirtualCamera*>& Registry();
    void Place(float deltaTime, bool damped);

    float noiseTime_ = 0.0f;
    bool snapNext_ = true;
};

}  // namespace engine
