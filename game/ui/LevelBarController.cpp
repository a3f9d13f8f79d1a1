/*
 * Keeps a pool of level marks and animates their height and colour. Marks in a non-default colour
 * are queued on one shared sequence and so fill one after another, while marks in the default
 * colour are set outside it.
 */
#include "game/ui/LevelBarController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UITweens.h"

namespace game {

// The mark comes back inactive, so activate it before asking for another, or the same one is
// returned. The result is null when no mark is free and the template or container is missing.
engine::LayoutElement* LevelBarController::GetFreeMark() {
    for (engine::LayoutElement* mark : levelBarMarks) {
        if (!mark->gameObject().activeSelf()) return mark;
    }
    if (!levelMarkTemplate || !markContainer) return nullptr;
    engine::LayoutElement& mark = levelMarkTemplate(*markContainer);
    mark.gameObject().SetActive(false);
    levelBarMarks.push_back(&mark);
    return &mark;
}

void LevelBarController::SetMark(engine::LayoutElement& mark, glm::vec4 color, float height) {
    engine::TweenManager& tweens = scene().tweens;
    engine::Image* image = mark.gameObject().GetComponent<engine::Image>();
    if (image) image->color = defaultLevelMark;
    engine::LayoutElement* m = &mark;
    auto size = [m] { return glm::vec2(m->preferredWidth, m->preferredHeight); };
    auto setSize = [m](glm::vec2 v) {
        m->preferredWidth = v.x;
        m->preferredHeight = v.y;
    };
    if (color != defaultLevelMark) {
        // An active sequence is reused, which puts this mark behind those already queued.
        if (!sequenceLevelBar.IsActive()) sequenceLevelBar = tweens.NewSequence();
        // The mark first grows to currencyLevelHeight, then goes to its own height: with 40 and a
        // height of 20 it rises to 40 and drops back to 20.
        const glm::vec2 filling(m->preferredWidth, static_cast<float>(currencyLevelHeight));
        sequenceLevelBar.Append(
            tweens.To(size, setSize, filling, 0.15f).OnComplete([&tweens, m, image, color, height] {
                if (image) engine::DoColor(tweens, *image, color, 0.1f);
                tweens.To([m] { return m->preferredHeight; },
                          [m](float v) { m->preferredHeight = v; }, height, 0.075f);
            }));
    } else {
        m->preferredHeight = height;
        if (image) engine::DoColor(tweens, *image, color, 0.1f);
    }
}

}  // namespace game
