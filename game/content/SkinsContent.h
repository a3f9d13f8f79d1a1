#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace game {

// A procedural texture the renderer generates for a texture id.
struct TextureRecipe {
    std::string id;
    std::string pattern;  // "spots", "stripes", "rings", "gradient", "scales", "icon"
    glm::vec4 baseColor{1.0f};
    glm::vec4 accentColor{0.0f, 0.0f, 0.0f, 1.0f};
    float scale = 1;
};

// The kraken body drawn by one of the six body renderers, at the listed 1-based levels.
struct KrakenBodyContent {
    std::string renderer;  // Octopus, LevelUp_4_5_6, LevelUp_7, LevelUp_8, LevelUp_9, LevelUp_10
    std::string mesh;
    std::vector<int> levels;
};

struct SkinObjectContent {
    game::SkinType SkinType = SkinType::Default;
    std::string mesh;
    glm::vec4 color{1.0f};
};

// assets/skins.json, besides the texture presets (those go to the balance asset).
struct SkinsContent {
    std::vector<TextureRecipe> textures;
    std::vector<KrakenBodyContent> bodies;
    std::vector<SkinObjectContent> skinObjects;
};

}  // namespace game
