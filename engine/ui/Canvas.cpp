#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 ref = referenceResolution;
    const glm::vec2 screen = screenSize;
    if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / ref.x, screen.y / ref.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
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
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

}  // namespace engine
