/*
 * Stores a kraken's tuning as plain numbers, mostly in pairs of a base and a multiplier. No getter
 * takes a level: the two halves of a pair come back separately, and combining them is left to the
 * caller.
 */
#pragma once

#include <glm/vec3.hpp>

namespace game {

class ContentReader;

// A kraken's growth, speed, camera and fog by level. Authored in content; read-only at run time.
class PlayerParams {
public:
    float BaseSpeed() const { return baseSpeed; }
    float SpeedMultiplier() const { return speedMultiplier; }
    float AnimationSpeedMultiplier() const { return animationSpeedMultiplier; }
    glm::vec3 CameraBaseOffset() const { return cameraBaseOffset; }
    glm::vec3 CameraMultiplierOffset() const { return cameraMultiplierOffset; }
    float BaseFog() const { return baseFog; }
    float FogMultiplier() const { return fogMultiplier; }
    float BasePlayerScale() const { return basePlayerScale; }
    float MultiplierPlayerScale() const { return multiplierPlayerScale; }
    float BaseTriggerScale() const { return baseTriggerScale; }
    float MultiplierTriggerScale() const { return multiplierTriggerScale; }
    float BasePlayerProgress() const { return basePlayerProgress; }
    float MultiplierPlayerProgress() const { return multiplierPlayerProgress; }
    int MaxPlayerLevel() const { return maxPlayerLevel; }
    int LevelToUpWorld() const { return levelToUpWorld; }

private:
    // There are no setters, so this friendship is what lets content replace the defaults below.
    friend class ContentReader;

    float baseSpeed = 3;
    float speedMultiplier = 0.1f;
    float animationSpeedMultiplier = 0.05f;
    glm::vec3 cameraBaseOffset{0, 10, -8};
    // Each axis has its own multiplier; x is 0 here and in the base, so the defaults give no
    // sideways offset.
    glm::vec3 cameraMultiplierOffset{0, 1.9f, 1.3f};
    float baseFog = 0.028f;
    float fogMultiplier = 0.003f;
    float basePlayerScale = 1;
    float multiplierPlayerScale = 0.5f;
    float baseTriggerScale = 0.5f;
    float multiplierTriggerScale = 0.125f;
    float basePlayerProgress = 0.1f;
    float multiplierPlayerProgress = 0.01f;
    // The default of 10 lies above levelToUpWorld's 8; nothing here ties the two together when
    // content changes one.
    int maxPlayerLevel = 10;
    int levelToUpWorld = 8;
};

}  // namespace game
