#pragma once

#include <glm/glm.hpp>

namespace game {

struct ArrowPlacement {
    glm::vec3 position{0.0f};  // screen pixels, z 0
    float angle = 0.0f;        // radians, counter-clockwise from the screen's right
};

// Where the arrow for an off-screen point goes: on the ray from the screen centre towards the
// point's projection, stopped by the bounds (half-extents around the centre). A point behind the
// camera projects mirrored through the centre, so its offset is negated first and the arrow
// points to where the point really is. The arrow stops where the ray first meets the left or
// right bound, the lower bound or topBound (at most bounds.y; lower keeps arrows out of a strip
// along the top edge).
ArrowPlacement PlaceArrow(glm::vec3 screenPosition, glm::vec3 screenCentre, glm::vec3 screenBounds,
                          float topBound);

}  // namespace game
