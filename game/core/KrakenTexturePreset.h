#pragma once

#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// Textures and sprites are ids that the renderer resolves to generated images.
struct IterationTexture {
    int IterationLevel = 1;
    std::string Textures;
};

// One look of a kraken: the icon for the standings and a texture for every body renderer.
struct KrakenTexturePreset {
    game::SkinType SkinType = SkinType::Default;
    std::string SkinIcon;
    std::string LevelUp_4_5_6;
    std::string LevelUp_7_8;
    std::string LevelUp_9;
    std::string LevelUp_10;
    std::vector<IterationTexture> iterations;
};

}  // namespace game
