#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/decor/Curve.h"

namespace game {

// Rocks its object to and fro about an axis: the curve, evaluated over one loop, gives the angle
// as a share of MaxAngle, composed before the rotation the object had on its first frame. Only
// the phase moves on while the scene is not drawn: the decor carries nothing but its looks.
class LocalRotator : public engine::Component {
public:
    float MaxAngle = 15;
    game::Curve Curve;
    float LoopLength = 1;
    float Offset = 0;
    glm::vec3 Axis{0, 1, 0};

    float ElapsedTime() const { return elapsedTime_; }
    // For tests: a phase gone bad (NaN) is put right on the next frame.
    void SetElapsedTime(float t) { elapsedTime_ = t; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    glm::quat startRotation_{1, 0, 0, 0};
    float elapsedTime_ = 0;
    // Axis made unit, kept while Axis holds the same bits.
    bool hasAxis_ = false;
    glm::vec3 axisFrom_{0.0f};
    glm::vec3 unitAxis_{0, 1, 0};
};

}  // namespace game
