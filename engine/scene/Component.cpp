/*
 * Records a component's enabled state and forwards lifecycle changes and routine calls to its
 * scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before waking, only the flag changes; OnComponentAdded checks it after Wake.
    if (!awoken_) return;
    if (!value) {
        scene().Disable(*this);
    } else if (owner_->remainsActive()) {
        // Skipped during a deactivation walk, even while activeInHierarchy still holds.
        scene().Enable(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return scene().routines.Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    scene().routines.Stop(handle);
}

void Component::StopAllCoroutines() {
    scene().routines.StopAll(this);
}

}  // namespace engine
