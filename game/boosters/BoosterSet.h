#pragma once

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

namespace game {

// The template that makes boosters of one type.
struct BoosterSet {
    BoosterType boosterType = BoosterType::Speed;
    engine::Scene::Template boosterTemplate;
};

}  // namespace game
