#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Scene;

// One graphic to draw, in draw order, with everything the drawer needs in screen pixels
// (origin bottom-left; the app flips y for its window).
struct UIDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    const Canvas* canvas = nullptr;
    std::array<glm::vec2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
    Rect rect;                           // the corners' bounds
    glm::vec4 color{1.0f};    // graphic colour × its control's state tint, alpha × canvas groups
    float pixelScale = 1.0f;  // pixels per unit of the graphic's rect (scales font sizes)
    float rotation = 0.0f;    // radians, counter-clockwise
    bool clipped = false;     // when set, draw only inside clip
    Rect clip;
};

// The UI's input and drawing entry point, one per scene; the app (and tests) call it.
//
// Hit testing: graphics are tried in reverse draw order (canvases by sortingOrder, then each
// canvas's active hierarchy depth-first, an object before its children), and the first enabled
// raycast-target graphic under the pointer, inside its masks and not under a canvas group that
// stops raycasts, takes the pointer. Each kind of event then goes to the nearest component on
// that graphic's object or its ancestors that handles the kind and may act (live, interactable,
// in interactable canvas groups): pointer-down at once; pointer-up to whatever took the
// pointer-down; a click on release when the same click handler is under the pointer again and no
// drag began; drags once the pointer has moved dragThreshold pixels (or at once for handlers
// without a threshold, such as sliders and joysticks). Pointers are tracked by id, so several
// fingers may press at once.
class EventSystem {
public:
    explicit EventSystem(Scene& scene);

    float dragThreshold = 10.0f;  // pixels

    // Sets the screen size of every canvas of the scene, now and whenever one is laid out later.
    void SetScreenSize(glm::vec2 pixels);

    void PointerDown(glm::vec2 screenPixels, int pointerId = 0);
    void PointerMove(glm::vec2 screenPixels, int pointerId = 0);
    void PointerUp(glm::vec2 screenPixels, int pointerId = 0);
    // A press and release at one point: a tap.
    void Click(glm::vec2 screenPixels, int pointerId = 0);
    void Scroll(glm::vec2 screenPixels, glm::vec2 wheel);
    // Releases a pointer without clicking (the window lost focus, the touch was cancelled).
    void CancelPointer(int pointerId);
    void CancelAll();
    bool IsPointerDown(int pointerId = 0) const;

    // The graphic that would take a pointer there, or null; lays out first.
    Graphic* Raycast(glm::vec2 screenPixels);
    // The layout pass over every canvas of the scene.
    void Layout();
    // Lays out, then lists every graphic to draw; valid until the next call.
    const std::vector<UIDrawItem>& BuildDrawList();

private:
    struct PointerState {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 last{0.0f};
        Graphic* pressGraphic = nullptr;
        Component* pressTarget = nullptr;  // took the pointer-down
        Component* click = nullptr;
        Component* drag = nullptr;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    PointerState* Find(int pointerId);
    void Release(int pointerId, glm::vec2 position, bool mayClick);
    const std::vector<Canvas*>& Canvases();

    Scene* scene_;
    std::optional<glm::vec2> screenSize_;
    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
    std::vector<UIDrawItem> drawList_;
    std::vector<std::pair<const Graphic*, glm::vec4>> tints_;
};

}  // namespace engine
