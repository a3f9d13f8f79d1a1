#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace game {

// assets/effects.json: one one-shot effect template per ParticleType.
struct EffectContent {
    ParticleType particleType = ParticleType::Destroyed;
    float duration = 1;  // how long one play keeps its instance busy, in real seconds
    int burstCount = 20;
    float emissionRate = 0;
    float startLifetime = 1;
    float startSpeed = 3;
    float startSize = 0.3f;
    float gravityModifier = 0;
    float shapeRadius = 0;
    int maxParticles = 40;
    glm::vec4 color{1.0f};
};

struct EffectsContent {
    int particlePoolSize = 10;
    std::vector<EffectContent> effects;
};

// assets/boosters.json: how each booster kind looks.
struct BoosterLookContent {
    BoosterType boosterType = BoosterType::Speed;
    std::string mesh;
    glm::vec4 color{1.0f};
    float radius = 1;  // of its trigger, at the template's size
};

struct BoostersContent {
    int BoostersCountInScene = 5;
    std::vector<BoosterLookContent> boosterSets;
};

// assets/dressing.json: scenery that nobody eats, some of it in idle motion.
struct LocalRotatorContent {
    float MaxAngle = 15;
    std::vector<glm::vec2> Curve;
    float LoopLength = 1;
    float Offset = 0;
    glm::vec3 Axis{0, 1, 0};
};

struct RotatorContent {
    float m_Speed = 0;
    bool m_ReverseRotation = false;
};

struct DressingContent {
    std::string name;
    std::string mesh;
    LevelStage levelStage = LevelStage::Down;
    glm::vec3 position{0.0f};
    float yaw = 0;
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};
    // Where the motion turns it: "base" (weed, buoys), "centre" (wheels) or "top" (hanging
    // lamps); the mesh hangs off that point.
    std::string pivot = "centre";
    // A spinning thing this far from the spin's axis circles it (a fish on its round).
    float orbitRadius = 0;
    std::optional<LocalRotatorContent> localRotator;
    std::optional<RotatorContent> rotator;
    std::optional<int> order;
};

// assets/bosses.json: the boss records and how each type looks.
struct BossContent {
    BossType bossType = BossType::JellyFish;
    LevelStage levelStage = LevelStage::Down;
    std::string BossName;
    int MinBossLevel = 0;
    int MaxBossLevel = 1;
    float PushForce = 5;
    float Damage = 0.5f;
    std::string mesh;
    glm::vec4 color{1.0f};
    float size = 4;    // of the body at scale 1, in world units
    float radius = 2;  // of its trigger at scale 1
};

// How many are placed is the opponents' balance (enemies.json).
struct BossesContent {
    std::vector<BossContent> bosses;
};

}  // namespace game
