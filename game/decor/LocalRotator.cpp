#include "game/decor/LocalRotator.h"

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace game {

void LocalRotator::OnEnable() {
    elapsedTime_ = Offset;
}

void LocalRotator::Start() {
    startRotation_ = transform().localRotation();
    elapsedTime_ = Offset;
}

void LocalRotator::Update() {
    if (std::isnan(elapsedTime_)) elapsedTime_ = 0;
    // A loop of no length (or a broken one) has no phase to show: the start rotation holds.
    if (!(LoopLength > 0) || !std::isfinite(LoopLength)) {
        transform().SetLocalRotation(startRotation_);
        return;
    }
    elapsedTime_ += scene().time.deltaTime;
    elapsedTime_ -= std::floor(elapsedTime_ / LoopLength) * LoopLength;
    // The rotation is had from the phase alone, so a frame nobody draws keeps only the phase:
    // the first drawn frame shows what every frame before it would have.
    if (!scene().renderSettings.drawn) return;
    const float angle = Curve.Evaluate(elapsedTime_ / LoopLength) * MaxAngle;
    if (!hasAxis_ || std::memcmp(&Axis, &axisFrom_, sizeof Axis) != 0) {
        const float axisLength = glm::length(Axis);
        unitAxis_ = axisLength > 1e-6f ? Axis / axisLength : glm::vec3(0, 1, 0);
        axisFrom_ = Axis;
        hasAxis_ = true;
    }
    transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), unitAxis_) * startRotation_);
}

}  // namespace game
