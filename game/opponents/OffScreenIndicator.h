#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "game/opponents/ArrowPlacement.h"
#include "game/opponents/Indicator.h"
#include "game/opponents/Target.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class DependencyContainer;

// Arrows at the screen edge for the bots out of view: alive, in the player's layer, coloured by
// their level against the player's. Bots announce their targets through TargetStateChanged; the
// arrows are placed every frame after all updates, in the order the targets were announced.
class OffScreenIndicator : public engine::Component {
public:
    static inline engine::Event<Target*, bool> TargetStateChanged{
        "OffScreenIndicator.TargetStateChanged"};

    DependencyContainer* dependencyContainerSO = nullptr;
    float screenBoundOffset = 0.9f;
    glm::vec4 dangerousColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 neutralColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 succesfulColor{0.0f, 1.0f, 0.0f, 1.0f};
    // Found by its tag on the first frame when the scene gives none.
    engine::Camera* mainCamera = nullptr;
    // Parts of the HUD along the top (the strip with the timer, the live top list): an arrow
    // that would fall on one or above it within its width goes to the side edge just below it,
    // keeping markerRadius canvas units clear. While one is hidden (a panel over the HUD) no
    // arrow shows; nor during the swim up.
    std::vector<engine::RectTransform*> keepBelow;
    float markerRadius = 0.0f;

    glm::vec3 screenCentre{0.0f};
    glm::vec3 screenBounds{0.0f};
    std::vector<Target*> targets;

    void HandleTargetStateChanged(Target* target, bool active);
    // The colour of a bot's arrow: danger above the player, neutral level with it, prey below.
    glm::vec4 RenderColor(int targetLevel) const;
    // The player's level, 0 without a player.
    int PlayerLevel() const;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The target's marker of that type: the one it holds, or a fresh one from the pool
    // (activated), or null when the pool has none to give.
    static Indicator* GetIndicator(Indicator*& slot, IndicatorType type);
    // Centre and bounds follow the screen: a window may change size after the first frame.
    void MeasureScreen();
    bool IsMarked(const Target& target, glm::vec3 screen) const;
    // The arrow for a screen point, moved to the side edge below every part of the HUD it
    // would cover.
    ArrowPlacement Place(glm::vec3 screen);
    // Slides the arrow along its edge clear of the arrows placed before it this frame.
    void Spread(ArrowPlacement& arrow) const;
    bool Showing() const;
    // The shown parts of keepBelow on screen, each with its clearance in pixels.
    void MeasureHud();

    struct HudPart {
        engine::Rect rect;
        float clear;
    };
    glm::ivec2 measured_{0};
    std::vector<HudPart> hud_;
    bool hudMeasured_ = false;
    // This frame's arrows so far, in pixels; kept, so a warm frame allocates nothing.
    std::vector<glm::vec2> placed_;
    float markerPixels_ = 0.0f;
};

}  // namespace game
