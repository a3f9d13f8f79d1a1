/*
 * Turns pointer input into handler calls and canvases into a draw list. Both start with a layout
 * pass and then the same tree walk, so hit testing and drawing agree on order, frames, clipping
 * and group state. A press picks its handlers once and stores them in pointers_; moves and the
 * release use those stored targets, whatever is under the pointer by then. Release removes the
 * entry before it calls handlers, and handlers may call back into this class, so entries are
 * looked up again by id after such calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// What a node passes down the tree walk.
struct WalkState {
    RectFrame frame;
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    // clip counts only while this is set.
    bool clipped = false;
    Rect clip;  // canvas units
};

// Visits every enabled graphic of a canvas in draw order: an object's graphics, then its active
// children's, depth first. Nested canvases are left to themselves; objects without a rect pass
// their parent's state on. onObject sees each rect's parts before its graphics.
template <typename OnObject, typename OnGraphic>
void Walk(const Canvas& canvas, GameObject& o, const RectTransform* rt, const WalkState& parent,
          bool root, OnObject& onObject, OnGraphic& onGraphic) {
    // s applies to this object's own graphics and below to its children. For an object with a rect
    // they differ only by its mask, so a mask does not clip graphics on its own object.
    WalkState s = parent;
    WalkState below = parent;
    if (rt) {
        const UIParts& parts = rt->parts();
        s.frame = root ? CanvasRootFrame(canvas, rt) : ChildFrame(parent.frame, *rt);
        if (const CanvasGroup* g = parts.group; g && g->enabled()) {
            // A group that ignores its parents replaces the inherited values. With alpha 0.5 above
            // and 0.4 here the result is 0.2, or 0.4 if this group stands alone.
            const bool alone = g->ignoreParentGroups;
            s.alpha = alone ? g->alpha : s.alpha * g->alpha;
            s.blocks = alone ? g->blocksRaycasts : s.blocks && g->blocksRaycasts;
            s.interactable = alone ? g->interactable : s.interactable && g->interactable;
        }
        onObject(parts, s);
        for (Graphic* g : parts.graphics) {
            if (g->enabled()) onGraphic(*g, s);
        }
        below = s;
        if (const RectMask* m = parts.mask; m && m->enabled()) {
            // The clip is the mask's bounds in canvas units, so a rotated mask clips to the box
            // around it. Nested masks leave only their overlap.
            const Rect own = s.frame.toCanvas.Bounds(s.frame.local);
            below.clip = s.clipped ? s.clip.Intersect(own) : own;
            below.clipped = true;
        }
    } else if (root) {
        below.frame = CanvasRootFrame(canvas, nullptr);
    }
    for (GameObject* child : o.children()) {
        if (!child->activeSelf()) continue;
        const RectTransform* childRect = child->GetComponent<RectTransform>();
        if ((childRect ? childRect->parts().canvas : child->GetComponent<Canvas>()) != nullptr) {
            continue;
        }
        Walk(canvas, *child, childRect, below, false, onObject, onGraphic);
    }
}

template <typename OnObject, typename OnGraphic>
void WalkCanvas(const Canvas& canvas, OnObject&& onObject, OnGraphic&& onGraphic) {
    if (!canvas.gameObject().activeInHierarchy()) return;
    GameObject& root = canvas.gameObject();
    Walk(canvas, root, root.GetComponent<RectTransform>(), WalkState{}, true, onObject, onGraphic);
}

// Components that are not Selectable have no interactable flag of their own, so only their live
// state and the canvas groups decide.
bool MayAct(const Component& c) {
    if (!c.isActiveAndEnabled() || !CanvasGroup::AllowsInteraction(c.gameObject())) return false;
    const auto* s = dynamic_cast<const Selectable*>(&c);
    return !s || s->interactable;
}

// The nearest component at or above the hit graphic's object that handles I and may act.
template <typename I, typename Accept>
Component* FindHandler(const Graphic* hit, Accept&& accept) {
    if (!hit) return nullptr;
    for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<I*>(c.get());
            // A handler that may not act is passed over and the climb goes on, so an ancestor can
            // take the event instead. The component is returned, not the interface, so that
            // targets can be stored and compared whatever they handle.
            if (h && MayAct(*c) && accept(*h)) return c.get();
        }
    }
    return nullptr;
}

template <typename I>
Component* FindHandler(const Graphic* hit) {
    return FindHandler<I>(hit, [](const I&) { return true; });
}

// The handler interface of a stored target, if it can still take events.
template <typename I>
I* Live(Component* c) {
    // Does not ask MayAct again: a control made non-interactable during a press still gets its
    // release and the end of its drag.
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(&scene) {}

// Refills canvases_ at each call and reapplies the stored screen size, which is how a canvas
// enabled after SetScreenSize gets it.
const std::vector<Canvas*>& EventSystem::Canvases() {
    Canvas::SortedCanvases(*scene_, canvases_);
    if (screenSize_) {
        for (Canvas* c : canvases_)
            c->screenSize = *screenSize_;
    }
    return canvases_;
}

void EventSystem::SetScreenSize(glm::vec2 pixels) {
    screenSize_ = pixels;
    Canvases();
}

void EventSystem::Layout() {
    for (Canvas* c : Canvases())
        c->Layout();
}

Graphic* EventSystem::Raycast(glm::vec2 screenPixels) {
    // Also refreshes canvases_, which the loop below relies on.
    Layout();
    Graphic* top = nullptr;
    for (const Canvas* canvas : canvases_) {
        const glm::vec2 p = canvas->ScreenToCanvas(screenPixels);
        WalkCanvas(
            *canvas, [](const UIParts&, const WalkState&) {},
            [&](Graphic& g, const WalkState& s) {
                if (!g.raycastTarget || !s.blocks) return;
                if (s.clipped && !s.clip.Contains(p)) return;
                if (!s.frame.toCanvas.Invertible()) return;
                // The point is taken back into the rect's own space, so a rotated graphic is hit
                // by its true shape. Later graphics overwrite top, which leaves the one drawn
                // last.
                if (s.frame.local.Contains(s.frame.toCanvas.InverseApply(p))) top = &g;
            });
    }
    return top;
}

const std::vector<UIDrawItem>& EventSystem::BuildDrawList() {
    Layout();
    drawList_.clear();
    tints_.clear();
    for (const Canvas* canvas : canvases_) {
        const float scale = canvas->scaleFactor();
        WalkCanvas(
            *canvas,
            [&](const UIParts& parts, const WalkState& s) {
                for (const Selectable* sel : parts.selectables) {
                    if (!sel->enabled()) continue;
                    const Graphic* t = sel->targetGraphic;
                    // Without an explicit target, a control tints the first graphic listed with
                    // it.
                    if (!t && !parts.graphics.empty()) t = parts.graphics.front();
                    if (t) tints_.emplace_back(t, sel->TintFor(s.interactable));
                }
            },
            [&](Graphic& g, const WalkState& s) {
                UIDrawItem item;
                item.graphic = &g;
                item.canvas = canvas;
                item.corners = s.frame.toCanvas.Corners(s.frame.local);
                for (glm::vec2& p : item.corners)
                    p *= scale;
                item.rect = s.frame.toCanvas.Bounds(s.frame.local).Scaled(scale);
                item.color = g.color;
                item.color.w *= s.alpha;
                const glm::mat2& m = s.frame.toCanvas.linear;
                // The second column is where one local unit of height lands, so its length is the
                // vertical scale: 2 canvas units at 1.5 pixels each give 3.
                item.pixelScale = glm::length(m[1]) * scale;
                // The first column is the direction of the rect's x axis; (0, 1) gives a quarter
                // turn, about 1.57.
                item.rotation = m[0].y == 0 && m[0].x > 0 ? 0.0f : std::atan2(m[0].y, m[0].x);
                item.clipped = s.clipped;
                item.clip = s.clip.Scaled(scale);
                drawList_.push_back(item);
            });
    }
    // A control's target graphic may be drawn before or after the control: tint afterwards.
    std::sort(tints_.begin(), tints_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (UIDrawItem& item : drawList_) {
        auto it = std::lower_bound(tints_.begin(), tints_.end(), item.graphic,
                                   [](const auto& t, const Graphic* g) { return t.first < g; });
        // Several controls may tint one graphic, and their tints multiply: 0.5 and 0.8 leave 0.4.
        for (; it != tints_.end() && it->first == item.graphic; ++it)
            item.color *= it->second;
    }
    return drawList_;
}

EventSystem::PointerState* EventSystem::Find(int pointerId) {
    for (PointerState& p : pointers_) {
        if (p.id == pointerId) return &p;
    }
    return nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [pointerId](const PointerState& p) { return p.id == pointerId; });
}

void EventSystem::PointerDown(glm::vec2 screenPixels, int pointerId) {
    if (Find(pointerId)) CancelPointer(pointerId);  // a down without its up: drop the old press
    PointerState p;
    p.id = pointerId;
    p.pressPosition = p.last = screenPixels;
    p.pressGraphic = Raycast(screenPixels);
    p.pressTarget = FindHandler<IPointerDownHandler>(p.pressGraphic);
    p.click = FindHandler<IPointerClickHandler>(p.pressGraphic);
    p.drag = FindHandler<IDragHandler>(p.pressGraphic,
                                       [](const IDragHandler& h) { return h.WantsDrag(); });
    // If this target does not handle pointer-down, the cast in Live yields null and no down is
    // sent.
    if (!p.pressTarget) p.pressTarget = p.click;  // so a click-only handler still hears the release
    // Stored before the handler runs, so a handler that asks about or cancels this pointer finds
    // it. The local copy stays usable if the entry goes.
    pointers_.push_back(p);

    PointerEventData e;
    e.pointerId = pointerId;
    e.position = e.pressPosition = screenPixels;
    e.pressGraphic = p.pressGraphic;
    if (auto* h = Live<IPointerDownHandler>(p.pressTarget)) h->OnPointerDown(e);
}

void EventSystem::PointerMove(glm::vec2 screenPixels, int pointerId) {
    PointerState* p = Find(pointerId);
    if (!p) return;
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = screenPixels;
    e.pressPosition = p->pressPosition;
    e.delta = screenPixels - p->last;
    e.pressGraphic = p->pressGraphic;
    // Updated even below the threshold, so delta covers one move only. Moving 6 and then 6 more
    // pixels straight on with a threshold of 10 begins the drag at 12, with a delta of 6.
    p->last = screenPixels;
    if (!p->dragging) {
        auto* h = Live<IDragHandler>(p->drag);
        if (!h) return;
        if (h->UseDragThreshold() && glm::distance(screenPixels, p->pressPosition) < dragThreshold)
            return;
        p->dragging = true;
        // Stays false for the rest of the press, so returning to the start does not bring the
        // click back.
        p->eligibleForClick = false;
        e.dragging = true;
        h->OnBeginDrag(e);
        // Erasing or adding entries shifts or reallocates the vector, so the old pointer cannot be
        // reused.
        p = Find(pointerId);  // the handler may have released pointers
        if (!p) return;
    }
    e.dragging = true;
    if (auto* h = Live<IDragHandler>(p->drag)) h->OnDrag(e);
}

void EventSystem::PointerUp(glm::vec2 screenPixels, int pointerId) {
    const PointerState* p = Find(pointerId);
    if (!p) return;
    // A release away from the last known position counts as a move first, so a quick swipe with no
    // move events still drags and does not click. Release then searches by id, as those handlers
    // may have dropped the pointer.
    if (screenPixels != p->last) PointerMove(screenPixels, pointerId);
    Release(pointerId, screenPixels, true);
}

void EventSystem::CancelPointer(int pointerId) {
    if (const PointerState* p = Find(pointerId)) Release(pointerId, p->last, false);
}

void EventSystem::CancelAll() {
    // Restarts from the front each time because each release shrinks the list and its handlers may
    // change it too.
    while (!pointers_.empty())
        CancelPointer(pointers_.front().id);
}

void EventSystem::Release(int pointerId, glm::vec2 position, bool mayClick) {
    PointerState* found = Find(pointerId);
    if (!found) return;
    // Copied and erased before any handler runs: handlers see the pointer as up and may press the
    // same id again.
    const PointerState p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));

    Component* clickHere = nullptr;
    if (mayClick && p.eligibleForClick && p.click) {
        // Found before OnPointerUp, so a handler that moves or hides things on release does not
        // change what was clicked.
        clickHere = FindHandler<IPointerClickHandler>(Raycast(position));
    }
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pressGraphic = p.pressGraphic;
    if (auto* h = Live<IPointerUpHandler>(p.pressTarget)) h->OnPointerUp(e);
    // Compares handlers, not graphics: pressing a button's label and releasing on its background
    // still clicks, while releasing on another button does not.
    if (clickHere && clickHere == p.click) {
        if (auto* h = Live<IPointerClickHandler>(p.click)) h->OnPointerClick(e);
    }
    if (p.dragging) {
        if (auto* h = Live<IDragHandler>(p.drag)) h->OnEndDrag(e);
    }
}

void EventSystem::Click(glm::vec2 screenPixels, int pointerId) {
    PointerDown(screenPixels, pointerId);
    // The position equals the stored one, so no move is sent and even a handler without a
    // threshold starts no drag.
    PointerUp(screenPixels, pointerId);
}

void EventSystem::Scroll(glm::vec2 screenPixels, glm::vec2 wheel) {
    PointerEventData e;
    e.position = e.pressPosition = screenPixels;
    e.pressGraphic = Raycast(screenPixels);
    if (auto* h = Live<IScrollHandler>(FindHandler<IScrollHandler>(e.pressGraphic))) {
        h->OnScroll(e, wheel);
    }
}

}  // namespace engine
