#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app {

enum class TexturePattern {
    Plain,
    Noise,
    Stripes,
    Spots,
    Scales,
    Wood,
    Sand,
    Rings,
    Checker,
    Gradient
};

// How a texture is made: a pattern mixing two colours at a scale (repeats across the texture).
struct TextureRecipe {
    TexturePattern pattern = TexturePattern::Noise;
    glm::vec3 a{1.0f};
    glm::vec3 b{0.82f};
    float scale = 4.0f;
    uint32_t seed = 1;
};

// The recipe a texture id implies: pattern words ("stripes", "spots", "scales", "wood", "sand",
// "rings", "checker", "plain") pick the pattern, colour words ("red", "gold", ...) the colours,
// and the id's hash the rest, so any id gives a stable, distinct texture.
TextureRecipe RecipeFromId(std::string_view id);

// A pattern by its name in content ("spots", "stripes", "rings", "gradient", "scales", ...);
// Noise for a name it does not know.
TexturePattern PatternNamed(std::string_view name);

// RGBA8 pixels, size × size, tileable.
std::vector<uint8_t> SynthesizeTexture(const TextureRecipe& recipe, int size);

}  // namespace app
