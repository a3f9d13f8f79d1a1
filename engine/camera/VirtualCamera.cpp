/*
 * Keeps the list of enabled cameras and moves each camera's object towards its targets.
 * UpdateState has Place write the transform and then advances the noise clock; State reads that
 * transform back and adds the noise to a copy, so calling it repeatedly between updates changes
 * nothing. The registry's order carries meaning, which is why enabling and Prioritize both put a
 * camera at the back.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    CameraState out;
    out.position = glm::mix(from.position, to.position, t);
    glm::quat b = to.rotation;
    // A quaternion and its negation are the same rotation; a negative dot means the pair spans the
    // long arc, so one is flipped.
    if (glm::dot(from.rotation, b) < 0.0f) b = -b;
    out.rotation = glm::normalize(glm::slerp(from.rotation, b, t));
    out.fov = from.fov + (to.fov - from.fov) * t;
    return out;
}

std::vector<VirtualCamera*>& VirtualCamera::Registry() {
    static std::vector<VirtualCamera*> live;
    return live;
}

void VirtualCamera::OnEnable() {
    auto& live = Registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    live.push_back(this);
    snapNext_ = true;
}

void VirtualCamera::OnDisable() {
    auto& live = Registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VirtualCamera::Prioritize() {
    auto& live = Registry();
    auto it = std::find(live.begin(), live.end(), this);
    // A disabled camera is not in the list and must not become live by being prioritized.
    if (it == live.end()) return;
    live.erase(it);
    live.push_back(this);
}

void VirtualCamera::Place(float deltaTime, bool damped) {
    Transform& self = transform();
    if (Follow) {
        const glm::vec3 goal = Follow->position() + followOffset;
        if (damped && followDamping > 0.0f) {
            // Exponential approach: frame-rate independent, ~1% of the gap left after
            // followDamping seconds.
            const float keep = std::exp(-4.6f * deltaTime / followDamping);
            // With followDamping 1 and a 0.5 s frame, keep is exp(-2.3), about 0.1, so a gap of 10
            // shrinks to 1.
            self.SetPosition(goal + (self.position() - goal) * keep);
        } else {
            self.SetPosition(goal);
        }
    }
    if (LookAt) {
        // Measured from the position just set above, so following has to come first.
        const glm::vec3 dir = LookAt->position() + lookAtOffset - self.position();
        // Standing on the target leaves the aim where it was rather than spinning.
        if (glm::dot(dir, dir) > 1e-10f) self.SetRotation(Transform::LookRotation(dir));
    }
}

void VirtualCamera::UpdateState(float deltaTime) {
    // Negative time would make keep exceed 1 and push the object away from its goal.
    deltaTime = std::max(deltaTime, 0.0f);
    Place(deltaTime, !snapNext_);
    snapNext_ = false;
    // Summing scaled steps lets frequencyGain change midway without a jump in the noise.
    noiseTime_ += deltaTime * frequencyGain;
}

void VirtualCamera::SnapToTarget() {
    Place(0.0f, false);
    snapNext_ = false;
}

CameraState VirtualCamera::State() const {
    const Transform& self = transform();
    CameraState s;
    s.position = self.position();
    s.rotation = glm::normalize(self.rotation());
    s.fov = fieldOfView;
    if (noiseProfile && amplitudeGain != 0.0f) {
        const glm::vec3 shift = noiseProfile->PositionAt(noiseTime_) * amplitudeGain;
        const glm::vec3 turn = noiseProfile->RotationAt(noiseTime_) * amplitudeGain;
        // The shift is along the camera's own axes, taken before the noise turn alters them.
        s.position += s.rotation * shift;
        s.rotation = glm::normalize(s.rotation * Transform::QuatFromEuler(turn));
    }
    return s;
}

}  // namespace engine
