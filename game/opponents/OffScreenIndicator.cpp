#include "game/opponents/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/opponents/ArrowObjectPool.h"
#include "game/opponents/BoxObjectPool.h"
#include "game/player/PlayerController.h"

namespace game {

void OffScreenIndicator::OnEnable() {
    TargetStateChanged.Add(this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::OnDisable() {
    TargetStateChanged.Remove(this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::OnDestroy() {
    TargetStateChanged.Remove(this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::Start() {
    if (!mainCamera) {
        for (const auto& go : scene().objects()) {
            if (go->tag != "MainCamera") continue;
            mainCamera = go->GetComponent<engine::Camera>();
            if (mainCamera) break;
        }
    }
    MeasureScreen();
    hud_.reserve(keepBelow.size());
    // Room for a level full of bots; more grow the list once.
    placed_.reserve(32);
}

void OffScreenIndicator::MeasureScreen() {
    if (!mainCamera) return;
    const glm::ivec2 size{mainCamera->pixelWidth, mainCamera->pixelHeight};
    if (size == measured_) return;
    measured_ = size;
    const glm::vec2 half = glm::vec2(size) * 0.5f;
    screenCentre = glm::vec3(half, 0.0f);
    // Half extents counted from the centre, not screen coordinates: 1920 by 1080 at an offset of
    // 0.9 gives a centre of (960, 540) and bounds of (864, 486).
    screenBounds = glm::vec3(half * screenBoundOffset, 0.0f);
}

void OffScreenIndicator::HandleTargetStateChanged(Target* target, bool active) {
    if (!target) return;
    if (active) {
        // A repeated announcement is ignored, so a target is walked once a frame and keeps its
        // place in the order.
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
            targets.push_back(target);
        }
        return;
    }
    // Switching the marker off returns it to the pool, and the pointer must go with it, or this
    // target would go on steering a marker since given to another. The list holds plain pointers,
    // so a target has to be announced inactive before it is destroyed.
    if (target->indicator) target->indicator->Activate(false);
    target->indicator = nullptr;
    targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
}

int OffScreenIndicator::PlayerLevel() const {
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    return player ? player->KrakenData().Level : 0;
}

glm::vec4 OffScreenIndicator::RenderColor(int targetLevel) const {
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    if (!player) return neutralColor;
    switch (ThreatOf(player->KrakenData().Level, targetLevel)) {
        case Threat::Danger:
            return dangerousColor;
        case Threat::Equal:
            return neutralColor;
        case Threat::Prey:
            return succesfulColor;
    }
    return neutralColor;
}

// The slot is the target's own pointer, taken by reference, so a marker fetched here is still held
// next frame. One of the wrong type is switched off first, which frees it for its pool.
Indicator* OffScreenIndicator::GetIndicator(Indicator*& slot, IndicatorType type) {
    if (slot) {
        if (slot->Type() == type) return slot;
        slot->Activate(false);
    }
    IndicatorObjectPool* pool = type == IndicatorType::BOX
                                    ? static_cast<IndicatorObjectPool*>(BoxObjectPool::current)
                                    : static_cast<IndicatorObjectPool*>(ArrowObjectPool::current);
    slot = pool ? pool->GetPooledObject() : nullptr;
    // Activated at once, because the pool would otherwise offer the same marker to the next
    // target.
    if (slot) slot->Activate(true);
    return slot;
}

bool OffScreenIndicator::IsMarked(const Target& target, glm::vec3 screen) const {
    const float width = static_cast<float>(measured_.x);
    const float height = static_cast<float>(measured_.y);
    // The depth test matters: a point behind the camera can still project inside the screen
    // rectangle. A point exactly on the border counts as out of view.
    const bool visible =
        screen.z > 0 && screen.x > 0 && screen.x < width && screen.y > 0 && screen.y < height;
    if (visible || !target.needArrowIndicator || !target.KrakenData) return false;
    const LevelController* level =
        dependencyContainerSO ? dependencyContainerSO->CurrencyLevel : nullptr;
    return level && target.KrakenData->LevelStage == level->GetLevelStage() &&
           target.KrakenData->IsAlive;
}

void OffScreenIndicator::MeasureHud() {
    hud_.clear();
    for (const engine::RectTransform* part : keepBelow) {
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = part->GetScreenRect();
        // Canvas units become pixels here: a radius of 40 at a scale factor of 1.5 keeps 60 pixels
        // clear.
        hud_.push_back({r, markerRadius * part->scaleFactor()});
    }
    hudMeasured_ = true;
}

ArrowPlacement OffScreenIndicator::Place(glm::vec3 screen) {
    // The HUD does not move while the arrows are placed: measured once a frame, when needed.
    if (!hudMeasured_) MeasureHud();
    ArrowPlacement arrow = PlaceArrow(screen, screenCentre, screenBounds, screenBounds.y);
    // An arrow the HUD would cover goes to the side edge it leans towards, just under the part:
    // pulled in along its ray it would stand mid-screen over the kraken. It still points at the
    // bot. Each pass can only lower it, so a pass per part of the HUD settles it.
    const float side = std::cos(arrow.angle) >= 0 ? 1.0f : -1.0f;
    for (size_t pass = 0; pass < keepBelow.size(); ++pass) {
        bool moved = false;
        for (const HudPart& part : hud_) {
            const engine::Rect& r = part.rect;
            const float clear = part.clear;
            const glm::vec3 at = arrow.position;
            if (at.x < r.min.x - clear || at.x > r.max.x + clear || at.y <= r.min.y - clear) {
                continue;
            }
            arrow.position.x = screenCentre.x + side * screenBounds.x;
            arrow.position.y =
                std::max(std::min(at.y, r.min.y - clear), screenCentre.y - screenBounds.y);
            moved = true;
        }
        if (!moved) break;
    }
    return arrow;
}

void OffScreenIndicator::Spread(ArrowPlacement& arrow) const {
    // Arrows of bots lying one way would stack into one unreadable pile: each later one slides
    // along its edge until it stands clear of those placed before it this frame.
    const float gap = 2.0f * markerPixels_;
    if (gap <= 0) return;
    const glm::vec2 low = glm::vec2(screenCentre) - glm::vec2(screenBounds);
    const glm::vec2 high = glm::vec2(screenCentre) + glm::vec2(screenBounds);
    const bool onSide = std::abs(arrow.position.x - screenCentre.x) >= screenBounds.x - 0.5f;
    // Down a side edge (away from the HUD along the top), along the top or bottom to the right;
    // back the other way once the edge runs out.
    float step = onSide ? -gap : gap;
    for (size_t tries = 0; tries <= 2 * placed_.size(); ++tries) {
        const glm::vec2 at(arrow.position);
        const auto near = std::find_if(placed_.begin(), placed_.end(), [&](const glm::vec2& p) {
            return glm::distance(p, at) < gap - 0.5f;
        });
        if (near == placed_.end()) return;
        glm::vec2 next = at;
        if (onSide) {
            next.y = near->y + step;
        } else {
            next.x = near->x + step;
        }
        const float along = onSide ? next.y : next.x;
        if (along < (onSide ? low.y : low.x) || along > (onSide ? high.y : high.x)) {
            step = -step;
            continue;
        }
        arrow.position.x = next.x;
        arrow.position.y = next.y;
    }
}

bool OffScreenIndicator::Showing() const {
    // Under a panel (the HUD hidden) or during the swim up, an arrow would point at nothing the
    // player can act on.
    for (const engine::RectTransform* part : keepBelow) {
        if (part && !part->gameObject().activeInHierarchy()) return false;
    }
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    return !player || !player->IsSurfacing();
}

void OffScreenIndicator::LateUpdate() {
    // The arrows are the picture's alone, placed afresh each frame: where no pictures are made
    // none is placed (nor taken from the pool), and the first frame drawn places them all.
    if (!mainCamera || !scene().renderSettings.drawn) return;
    MeasureScreen();
    hudMeasured_ = false;
    const glm::vec3 cameraPosition = mainCamera->transform().position();
    const engine::Camera::ScreenProjector projector = mainCamera->Projector();
    const bool showing = Showing();
    placed_.clear();
    const auto* ownRect = gameObject().GetComponent<engine::RectTransform>();
    markerPixels_ = markerRadius * (ownRect ? ownRect->scaleFactor() : 1.0f);
    // By index: markers switched on here never touch the list, but a list that did change would
    // still be walked safely.
    for (size_t i = 0; i < targets.size(); ++i) {
        Target& target = *targets[i];
        const glm::vec3 screen = projector.Project(target.transform().position());
        if (target.needDistanceText) (void)target.GetDistanceFromCamera(cameraPosition);
        if (!showing || !IsMarked(target, screen)) {
            if (target.indicator) target.indicator->Activate(false);
            target.indicator = nullptr;
            continue;
        }
        ArrowPlacement arrow = Place(screen);
        Indicator* marker = GetIndicator(target.indicator, IndicatorType::ARROW);
        if (!marker) continue;  // the pool may not grow: this bot goes unmarked
        Spread(arrow);
        placed_.push_back(glm::vec2(arrow.position));
        marker->SetRotation(arrow.angle * 57.29578f);
        marker->SetLevelText(target.Level, ThreatOf(PlayerLevel(), target.Level));
        marker->SetImageColor(RenderColor(target.Level));
        marker->SetScreenPosition(glm::vec2(arrow.position));
    }
}

}  // namespace game
