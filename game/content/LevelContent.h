#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace game {

// One world layer: its floor and where the player enters it.
struct LayerContent {
    LevelStage levelStage = LevelStage::Down;
    float floorHeight = 0;
    glm::vec3 playerSpawn{0.0f};
    float playerSpawnYaw = 0;
};

// A booster or boss place.
struct StagePointContent {
    LevelStage levelStage = LevelStage::Down;
    glm::vec3 position{0.0f};
};

// What a prop of one kind looks like and how big a kraken must be to eat it.
struct PropKindContent {
    std::string name;
    std::string mesh;
    int NeedLevel = 1;
    float radius = 0.5f;
    glm::vec4 color{1.0f};
};

struct PropContent {
    int kind = 0;  // index into propKinds
    LevelStage levelStage = LevelStage::Down;
    glm::vec3 position{0.0f};
    float yaw = 0;
};

// assets/level.json: the arena, its two layers, spawn points and props.
struct LevelContent {
    glm::vec3 boundsMin{-60, -5, -60};
    glm::vec3 boundsMax{60, 80, 60};
    glm::vec4 fogColor{0.05f, 0.2f, 0.3f, 1.0f};
    std::string floorMesh;
    std::string surfaceMesh;
    std::vector<LayerContent> layers;
    std::vector<glm::vec3> enemySpawnPoints;
    std::vector<StagePointContent> bossSpawnPoints;
    std::vector<StagePointContent> boosterSpawnPoints;
    std::vector<PropKindContent> propKinds;
    std::vector<PropContent> props;

    // The layer entry, or null.
    const LayerContent* Layer(LevelStage stage) const {
        for (const LayerContent& l : layers) {
            if (l.levelStage == stage) return &l;
        }
        return nullptr;
    }
};

}  // namespace game
