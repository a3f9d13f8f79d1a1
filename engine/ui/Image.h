#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Filled };
// Filled images show fillAmount of the sprite: Horizontal from the left (fillOrigin 0) or the
// right (1), Vertical from the bottom (0) or the top (1), Radial360 around the centre starting at
// the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite, by id, drawn over the object's rect and tinted by the colour. The id is resolved by
// the renderer; an empty id draws a plain rectangle of the colour.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // read clamped to [0, 1]
    bool preserveAspect = false;

    float clampedFillAmount() const;

    // The part of rect the sprite covers: the whole rect, or with preserveAspect the largest rect
    // of the sprite's width / height ratio centred in it. An unknown ratio (0) covers the rect.
    Rect SpriteRect(const Rect& rect, float spriteAspect) const;
};

}  // namespace engine
