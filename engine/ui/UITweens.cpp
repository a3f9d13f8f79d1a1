/*
 * Builds tweens that each animate one property of a UI object through a getter and a setter. Each
 * function turns its reference into a raw pointer, gives TweenManager::To two lambdas that capture
 * it, and tags the tween with the object. The lambdas own nothing, so the object must outlive the
 * tween, or the tween must be killed through its target first. Positions, sizes and colors are
 * written straight to fields, while scale, slider and scroll values go through their owner's
 * setters.
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween DoAnchorPos(TweenManager& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To([r] { return r->anchoredPosition; }, [r](glm::vec2 v) { r->anchoredPosition = v; }, to,
            duration)
        .SetTarget(r);
}

// Reads and writes x alone, so y stays free for other code, such as a DoAnchorPosY tween on the
// same rect.
Tween DoAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to,
            duration)
        .SetTarget(r);
}

Tween DoAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, to,
            duration)
        .SetTarget(r);
}

Tween DoSizeDelta(TweenManager& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To([r] { return r->sizeDelta; }, [r](glm::vec2 v) { r->sizeDelta = v; }, to, duration)
        .SetTarget(r);
}

Tween DoScale(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    Transform* t = &rect.transform();
    // The one number becomes the end value of all three axes: 1.5 ends at (1.5, 1.5, 1.5), so a
    // rect that starts with uneven scales ends with even ones.
    return tweens
        .To([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); },
            glm::vec3(to), duration)
        .SetTarget(&rect);
}

// Writes all four channels, alpha included, so it competes with a DoFade that runs on the same
// graphic.
Tween DoColor(TweenManager& tweens, Graphic& graphic, glm::vec4 to, float duration) {
    Graphic* g = &graphic;
    return tweens.To([g] { return g->color; }, [g](glm::vec4 v) { g->color = v; }, to, duration)
        .SetTarget(g);
}

Tween DoFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    // Alpha is the w of the color; red, green and blue keep whatever other code gives them during
    // the fade.
    return tweens.To([g] { return g->color.w; }, [g](float v) { g->color.w = v; }, alpha, duration)
        .SetTarget(g);
}

Tween DoValue(TweenManager& tweens, Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return tweens.To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration)
        .SetTarget(s);
}

Tween DoNormalizedPos(TweenManager& tweens, ScrollRect& scroll, glm::vec2 to, float duration) {
    ScrollRect* s = &scroll;
    return tweens
        .To([s] { return s->normalizedPosition(); },
            [s](glm::vec2 v) { s->SetNormalizedPosition(v); }, to, duration)
        .SetTarget(s);
}

Tween DoVerticalNormalizedPos(TweenManager& tweens, ScrollRect& scroll, float to, float duration) {
    ScrollRect* s = &scroll;
    return tweens
        .To([s] { return s->verticalNormalizedPosition(); },
            [s](float v) { s->SetVerticalNormalizedPosition(v); }, to, duration)
        .SetTarget(s);
}

Tween DoHorizontalNormalizedPos(TweenManager& tweens, ScrollRect& scroll, float to,
                                float duration) {
    ScrollRect* s = &scroll;
    return tweens
        .To([s] { return s->horizontalNormalizedPosition(); },
            [s](float v) { s->SetHorizontalNormalizedPosition(v); }, to, duration)
        .SetTarget(s);
}

}  // namespace engine
