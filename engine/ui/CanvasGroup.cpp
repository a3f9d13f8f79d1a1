/*
 * Climbs from the object towards the root until an enabled group settles the answer; with none,
 * interaction is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after interactable, so such a group can still refuse for itself.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
