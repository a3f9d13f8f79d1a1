#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Calls its listeners the moment a pointer goes down on it, not on release; also on release and
// while dragging when those lists have listeners. A trigger with no drag listener lets drags go
// on to an ancestor (a scroll view).
class PointerDownTrigger : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IDragHandler {
public:
    UIEvent<const PointerEventData&> onPointerDown;
    UIEvent<const PointerEventData&> onPointerUp;
    UIEvent<const PointerEventData&> onDrag;

    // Empties all three lists.
    void RemoveAllListeners();

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
    bool WantsDrag() const override { return onDrag.ListenerCount() > 0; }
};

}  // namespace engine
