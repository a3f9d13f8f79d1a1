#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

namespace game {

// The authored record of one boss type: its template, the layer it stands in, its label, the
// range its level is drawn from ([MinBossLevel, MaxBossLevel)) and how hard it knocks back.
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
