/*
 * Converts between screen pixels and canvas units, and keeps the shared list of enabled canvases.
 * OnEnable and OnDisable maintain that list; SortedCanvases filters it by scene and orders it for
 * drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 ref = referenceResolution;
    const glm::vec2 screen = screenSize;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / ref.x, screen.y / ref.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    // Ratios of 2 and 0.5 have logarithms 1 and -1; a match of 0.25 blends them to 0.5, a factor
    // of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(0.0f));
    return screen / scaleFactor();
}

void Canvas::Layout() {
    if (!gameObject().activeInHierarchy()) return;
    LayoutTree(*this);
}

void Canvas::OnEnable() {
    live_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(live_, this);
}

void Canvas::SortedCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : live_) {
        if (&c->scene() == &scene) out.push_back(c);
    }
    // A stable insertion sort: a scene has a handful of canvases, and std::stable_sort would
    // allocate its buffer every frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison stops at an equal order, which is what keeps the sort stable.
        for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace engine
