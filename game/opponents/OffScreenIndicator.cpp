#include "game/opponents/OffScreenIndicator.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/LevelController.h"
#include "game/opponents/ArrowObjectPool.h"
#include "game/opponents/BoxObjectPool.h"
#include "game/player/KrakenData.h"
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
}

void OffScreenIndicator::MeasureScreen() {
    if (!mainCamera) return;
    const glm::ivec2 size{mainCamera->pixelWidth, mainCamera->pixelHeight};
    if (size == measured_) return;
    measured_ = size;
    const glm::vec2 half = glm::vec2(size) * 0.5f;
    screenCentre = glm::vec3(half, 0.0f);
    screenBounds = glm::vec3(half * screenBoundOffset, 0.0f);
}

void OffScreenIndicator::HandleTargetStateChanged(Target* target, bool active) {
    if (!target) return;
    if (active) {
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
            targets.push_back(target);
        }
        return;
    }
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

Indicator* OffScreenIndicator::GetIndicator(Indicator*& slot, IndicatorType type) {
    if (slot) {
        if (slot->Type() == type) return slot;
        slot->Activate(false);
    }
    IndicatorObjectPool* pool = type == IndicatorType::BOX
                                    ? static_cast<IndicatorObjectPool*>(BoxObjectPool::current)
                                    : static_cast<IndicatorObjectPool*>(ArrowObjectPool::current);
    slot = pool ? pool->GetPooledObject() : nullptr;
    if (slot) slot->Activate(true);
    return slot;
}

bool OffScreenIndicator::IsMarked(const Target& target, glm::vec3 screen) const {
    const float width = static_cast<float>(measured_.x);
    const float height = static_cast<float>(measured_.y);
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
        hud_.push_back({r, markerRadius * part->scaleFactor()});
    }
    hudMeasured_ = true;
}

ArrowPlacement OffScreenIndicator::Place(glm::vec3 screen) {
    // The HUD does not move while the arrows are placed: measured once a frame, when needed.
    if (!hudMeasured_) MeasureHud();
    float top = screenBounds.y;
    ArrowPlacement arrow = PlaceArrow(screen, screenCentre, screenBounds, top);
    // Each pass can only lower the bound and pull the arrow in towards the centre, so a pass per
    // part of the HUD settles it.
    for (size_t pass = 0; pass < keepBelow.size(); ++pass) {
        bool moved = false;
        for (const HudPart& part : hud_) {
            const engine::Rect& r = part.rect;
            const float clear = part.clear;
            const glm::vec3 at = arrow.position;
            if (at.x < r.min.x - clear || at.x > r.max.x + clear || at.y <= r.min.y - clear) {
                continue;
            }
            // A part reaching past the centre would leave no room above: the arrow then sits on
            // the centre line rather than below it.
            top = std::clamp(r.min.y - clear - screenCentre.y, 0.0f, top);
            arrow = PlaceArrow(screen, screenCentre, screenBounds, top);
            moved = true;
        }
        if (!moved) break;
    }
    return arrow;
}

void OffScreenIndicator::LateUpdate() {
    if (!mainCamera) return;
    MeasureScreen();
    hudMeasured_ = false;
    const glm::vec3 cameraPosition = mainCamera->transform().position();
    const engine::Camera::ScreenProjector projector = mainCamera->Projector();
    // By index: markers switched on here never touch the list, but a list that did change would
    // still be walked safely.
    for (size_t i = 0; i < targets.size(); ++i) {
        Target& target = *targets[i];
        const glm::vec3 screen = projector.Project(target.transform().position());
        if (target.needDistanceText) (void)target.GetDistanceFromCamera(cameraPosition);
        if (!IsMarked(target, screen)) {
            if (target.indicator) target.indicator->Activate(false);
            target.indicator = nullptr;
            continue;
        }
        const ArrowPlacement arrow = Place(screen);
        Indicator* marker = GetIndicator(target.indicator, IndicatorType::ARROW);
        if (!marker) continue;  // the pool may not grow: this bot goes unmarked
        marker->SetRotation(arrow.angle * 57.29578f);
        marker->SetLevelText(target.Level, ThreatOf(PlayerLevel(), target.Level));
        marker->SetImageColor(RenderColor(target.Level));
        marker->SetScreenPosition(glm::vec2(arrow.position));
    }
}

}  // namespace game
