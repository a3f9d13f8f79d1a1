#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

namespace game {

// What every boss of one type shares: its template, layer, name, level range and blow.
struct Boss {
    game::BossType BossType = BossType::JellyFish;
    engine::Scene::Template BossTemplate;
    game::LevelStage LevelStage = LevelStage::Down;
    std::string BossName;
    int MinBossLevel = 0;
    int MaxBossLevel = 1;
    float PushForce = 5;
    float Damage = 0.5f;
};

}  // namespace game
