#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UILayout.h"

namespace engine {

class Scene;

// How the reference resolution meets the screen: blending the width and height ratios, or
// expanding the canvas so the whole reference rectangle fits (the smaller ratio wins).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a UI tree. Its object's rect is the whole screen, measured in canvas units: the
// reference resolution scaled to the screen by "scale with screen size, match width or height".
// The scale factor (pixels per canvas unit) blends the width ratio and the height ratio
// geometrically by matchWidthOrHeight (0 matches width, 1 matches height), so halfway between a
// ratio of 2 and of 0.5 is 1. Canvas units start at the screen's bottom-left corner, as pixels do.
//
// Canvases draw in ascending sortingOrder (equal orders in the order they were enabled); a canvas
// under another canvas is a root of its own. The layout pass runs in LateUpdate and before the
// event system hit-tests or builds its draw list.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    glm::vec2 screenSize{1080.0f, 1920.0f};  // pixels; the app sets it from the window
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // for MatchWidthOrHeight
    int sortingOrder = 0;

    // Pixels per canvas unit; 1 when a size is not positive.
    float scaleFactor() const;
    // The canvas in canvas units: screenSize / scaleFactor.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 units) const { return units * scaleFactor(); }

    // Runs layout groups, fitters, slider fills and scroll clamps over this canvas's tree.
    void Layout();

    // Live canvases of a scene in draw order, into out (cleared first).
    static void SortedCanvases(const Scene& scene, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Layout(); }

private:
    friend void LayoutTree(Canvas& canvas);

    LayoutPlan layoutPlan_;
    static inline std::vector<Canvas*> live_;  // enabled canvases of active objects, all scenes
};

}  // namespace engine
