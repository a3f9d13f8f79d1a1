#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenManager.h"

namespace engine {

class Graphic;
class RectTransform;
class ScrollRect;
class Slider;

// Tweens of UI values. Each sets the tweened object as the tween's target, so
// TweenManager::Kill(&object) stops it.

Tween DoAnchorPos(TweenManager& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween DoAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration);
Tween DoAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration);
Tween DoSizeDelta(TweenManager& tweens, RectTransform& rect, glm::vec2 to, float duration);
// The rect's local scale (its transform's), targeted at the rect.
Tween DoScale(TweenManager& tweens, RectTransform& rect, float to, float duration);
Tween DoColor(TweenManager& tweens, Graphic& graphic, glm::vec4 to, float duration);
Tween DoFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration);
// Through SetValue, so the fill follows and listeners hear of each step.
Tween DoValue(TweenManager& tweens, Slider& slider, float to, float duration);
Tween DoNormalizedPos(TweenManager& tweens, ScrollRect& scroll, glm::vec2 to, float duration);
Tween DoVerticalNormalizedPos(TweenManager& tweens, ScrollRect& scroll, float to, float duration);
Tween DoHorizontalNormalizedPos(TweenManager& tweens, ScrollRect& scroll, float to, float duration);

}  // namespace engine
