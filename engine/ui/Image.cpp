/*
 * Bounds the fill amount and fits a sprite's aspect ratio inside a rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::clampedFillAmount() const {
    // NaN fails both comparisons in std::clamp and would come out unchanged.
    if (std::isnan(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

Rect Image::SpriteRect(const Rect& rect, float spriteAspect) const {
    const glm::vec2 size = rect.size();
    if (!preserveAspect || !(spriteAspect > 0) || !(size.x > 0 && size.y > 0)) return rect;
    glm::vec2 fitted = size;
    // A 200 x 100 rect with ratio 1 is too wide, so its width drops to 100.
    if (size.x / size.y > spriteAspect) {
        fitted.x = size.y * spriteAspect;
    } else {
        fitted.y = size.x / spriteAspect;
    }
    const glm::vec2 min = rect.center() - fitted * 0.5f;
    return {min, min + fitted};
}

}  // namespace engine
