/*
 * Puts a target on the indicator's list when enabled and takes it off when disabled, since that
 * list holds bare pointers; it also gives the camera distance and a trace value.
 */
#include "game/opponents/Target.h"

#include "engine/scene/Transform.h"
#include "game/core/KrakenData.h"
#include "game/opponents/OffScreenIndicator.h"

namespace game {

float Target::GetDistanceFromCamera(glm::vec3 cameraPosition) const {
    return glm::distance(transform().position(), cameraPosition);
}

void Target::OnEnable() {
    OffScreenIndicator::TargetStateChanged.Raise(this, true);
}

void Target::OnDisable() {
    OffScreenIndicator::TargetStateChanged.Raise(this, false);
}

nlohmann::json TraceValue(Target* target) {
    return target ? TraceValue(target->KrakenData) : nlohmann::json(nullptr);
}

}  // namespace game
