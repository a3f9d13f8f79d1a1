#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class AspectRatioFitter;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class ScrollRect;
class Selectable;
class Slider;

// The UI components on a rect's object, so the layout pass and the tree walk need not search
// components on every visit. Components are never removed, so the list is found again only when
// the object's component count changes. Entries may be disabled; users check.
struct UIParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    AspectRatioFitter* aspectFitter = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    ScrollRect* scroll = nullptr;
    Slider* slider = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
};

// A rect transform's place on its canvas: the map from its local space (origin at its pivot,
// y up, unscaled units) to canvas units, and its rect in that local space.
struct RectFrame {
    Affine2 toCanvas;
    Rect local;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The rectangle of a UI object, laid out against its parent's rectangle.
//
// The parent is the nearest ancestor holding a RectTransform; the object holding a Canvas is a
// root whose rect is the whole canvas (its anchors, position and size are ignored). Along each
// axis the rect spans the part of the parent between anchorMin and anchorMax, grown by sizeDelta;
// its pivot sits at the anchors' point for the pivot's fraction, moved by anchoredPosition. Scale
// (transform.localScale() x, y) and rotation about z (transform.localRotation()) apply around the
// pivot and pass on to children. All values are canvas (reference) units.
//
// Positions are computed on demand from the live fields, so setting anchoredPosition, sizeDelta
// or the scale is seen at once, by tweens too. Layout groups and fitters write these fields in
// the canvas's layout pass.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    // The rect tree's parent, or null at a canvas root and outside any canvas.
    RectTransform* parentRect() const;

    // The rect in local space: min is -size * pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    RectFrame Frame() const;
    // The parent's frame: the canvas root's, the parent rect's, or an empty one at the origin.
    RectFrame ParentFrame() const;

    // Bounds on the canvas, in canvas units and in screen pixels (origin bottom-left).
    Rect GetWorldRect() const;
    Rect GetScreenRect() const;
    // Screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetScreenCorners() const;
    bool ContainsScreenPoint(glm::vec2 pixels) const;
    // A screen point in local space. False when the rect has collapsed (scale zero).
    bool ScreenToLocal(glm::vec2 pixels, glm::vec2& local) const;

    // The pivot in screen pixels; setting it moves anchoredPosition.
    glm::vec2 PixelPosition() const;
    void SetPixelPosition(glm::vec2 pixels);

    // Resizes along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // Canvas units per screen pixel are 1 / scaleFactor of the canvas (1 outside any canvas).
    float scaleFactor() const;

    const UIParts& parts() const;

private:
    mutable UIParts parts_;
    mutable std::size_t partsFor_ = 0;  // component count when parts_ was filled
};

// The frame of rt given its parent's frame.
RectFrame ChildFrame(const RectFrame& parent, const RectTransform& rt);
// The frame of a canvas root; rt is the root's rect transform, if it has one.
RectFrame CanvasRootFrame(const Canvas& canvas, const RectTransform* rt);

}  // namespace engine
