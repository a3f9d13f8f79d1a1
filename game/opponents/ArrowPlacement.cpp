#include "game/opponents/ArrowPlacement.h"

#include <algorithm>
#include <cmath>

namespace game {

ArrowPlacement PlaceArrow(glm::vec3 screenPosition, glm::vec3 screenCentre, glm::vec3 screenBounds,
                          float topBound) {
    glm::vec3 p = screenPosition - screenCentre;
    if (p.z < 0) p = -p;
    ArrowPlacement out;
    out.angle = std::atan2(p.y, p.x);
    // The ray from the centre meets the side bounds or, if it gets there first, the top or the
    // bottom bound. Scaling the offset keeps the exact direction: a slope through the tangent of
    // the angle flips sign when the offset is within a rounding of straight up or down.
    const float top = p.y > 0 ? topBound : screenBounds.y;
    const float toSide = p.x != 0 ? screenBounds.x / std::abs(p.x) : INFINITY;
    const float toEdge = p.y != 0 ? top / std::abs(p.y) : INFINITY;
    const float scale = std::min(toSide, toEdge);
    if (std::isinf(scale)) {
        // The point sits on the centre's line of sight: no direction to show but the left edge.
        p = glm::vec3(-screenBounds.x, 0.0f, 0.0f);
    } else {
        p = glm::vec3(glm::vec2(p) * scale, 0.0f);
    }
    out.position = p + screenCentre;
    out.position.z = screenCentre.z;
    return out;
}

}  // namespace game
