/*
 * Drops press, release and drag listeners together; the drag count decides WantsDrag.
 */
#include "engine/ui/PointerDownTrigger.h"

namespace engine {

void PointerDownTrigger::RemoveAllListeners() {
    onPointerDown.RemoveAllListeners();
    onPointerUp.RemoveAllListeners();
    onDrag.RemoveAllListeners();
}

}  // namespace engine
