/*
 * Chooses and paints procedural textures on the CPU. An id string goes through `RecipeFromId`,
 * which reads pattern and colour words out of it and fills the gaps from a hash; the recipe then
 * goes to `SynthesizeTexture`, which works out for each pixel a blend factor between the recipe's
 * two colours. `PatternNamed` is the separate way in for a pattern given by its exact name.
 * Nothing here keeps changing state between calls, so the same recipe and size give the same
 * pixels.
 */
#include "app/render/TextureSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/noise.hpp>

namespace app {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// 32-bit FNV-1a: xor the byte in, then multiply, wrapping modulo 2^32. The cast to unsigned char
// keeps the result the same where plain char is signed. Changing any of this changes the look of
// ids that lean on the hash.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

struct NamedColour {
    const char* name;
    glm::vec3 colour;
};

// Table order matters, not the order of words in the id: `RecipeFromId` takes the first two hits
// from the top, so "blue_gold" gets gold as colour a and blue as colour b.
const NamedColour kColours[] = {
    {"red", {0.9f, 0.25f, 0.2f}},    {"orange", {1.0f, 0.6f, 0.2f}},
    {"yellow", {1.0f, 0.9f, 0.3f}},  {"gold", {1.0f, 0.8f, 0.25f}},
    {"green", {0.35f, 0.8f, 0.35f}}, {"teal", {0.2f, 0.75f, 0.7f}},
    {"blue", {0.3f, 0.5f, 0.95f}},   {"purple", {0.65f, 0.35f, 0.9f}},
    {"pink", {1.0f, 0.55f, 0.75f}},  {"black", {0.15f, 0.15f, 0.17f}},
    {"white", {1.0f, 1.0f, 1.0f}},   {"brown", {0.55f, 0.38f, 0.22f}},
    {"grey", {0.6f, 0.6f, 0.62f}},   {"gray", {0.6f, 0.6f, 0.62f}},
};

// Tileable noise in [0, 1]: periodic Perlin noise over a torus of `period` cells.
float TileNoise(glm::vec2 p, float period) {
    // Perlin noise is centred on 0, so halving and adding 0.5 brings it to about 0 to 1. The
    // caller must scale `p` so that the texture spans exactly `period` units, or the edges will
    // not meet.
    return glm::perlin(p, glm::vec2(period)) * 0.5f + 0.5f;
}

}  // namespace

// Whole-name, case-sensitive comparison, unlike the substring search in `RecipeFromId`: "spots" is
// found, while "Spots" or "spot" falls through to Noise.
TexturePattern PatternNamed(std::string_view name) {
    static const std::pair<const char*, TexturePattern> kNames[] = {
        {"plain", TexturePattern::Plain},     {"noise", TexturePattern::Noise},
        {"stripes", TexturePattern::Stripes}, {"spots", TexturePattern::Spots},
        {"scales", TexturePattern::Scales},   {"wood", TexturePattern::Wood},
        {"sand", TexturePattern::Sand},       {"rings", TexturePattern::Rings},
        {"checker", TexturePattern::Checker}, {"gradient", TexturePattern::Gradient},
        {"icon", TexturePattern::Plain},
    };
    for (const auto& [n, p] : kNames) {
        if (name == n) return p;
    }
    return TexturePattern::Noise;
}

TextureRecipe RecipeFromId(std::string_view mixedCase) {
    std::string id(mixedCase);
    // Lower-casing comes before both the hash and the word searches, so "Rock_Red" and "rock_red"
    // give one recipe. The unsigned char cast is needed because `std::tolower` is undefined for
    // negative values other than EOF.
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TextureRecipe r;
    r.seed = Hash(id);
    // The first word found wins, so the order settles ids that hold several: "sandstone" becomes
    // Sand because "sand" stands before "stone". Matches are plain substrings, so "spring" counts
    // as "ring".
    static const std::pair<const char*, TexturePattern> kPatterns[] = {
        {"stripe", TexturePattern::Stripes},  {"spot", TexturePattern::Spots},
        {"dot", TexturePattern::Spots},       {"scale", TexturePattern::Scales},
        {"wood", TexturePattern::Wood},       {"sand", TexturePattern::Sand},
        {"floor", TexturePattern::Sand},      {"ring", TexturePattern::Rings},
        {"checker", TexturePattern::Checker}, {"plain", TexturePattern::Plain},
        {"rock", TexturePattern::Noise},      {"stone", TexturePattern::Noise},
    };
    bool named = false;
    for (const auto& [word, pattern] : kPatterns) {
        if (id.find(word) != std::string::npos) {
            r.pattern = pattern;
            named = true;
            break;
        }
    }
    if (!named) {
        // Kraken skins and the like: a pattern chosen by the id, so presets look apart.
        static const TexturePattern kSkins[] = {TexturePattern::Spots, TexturePattern::Stripes,
                                                TexturePattern::Scales, TexturePattern::Noise};
        r.pattern = kSkins[r.seed % 4];
    }
    std::vector<glm::vec3> colours;
    for (const NamedColour& c : kColours) {
        if (id.find(c.name) != std::string::npos) colours.push_back(c.colour);
    }
    // With three or more colour words, only the first two in table order are used. A single one is
    // paired with itself at 70%: red (0.9, 0.25, 0.2) gives b = (0.63, 0.175, 0.14).
    if (colours.size() >= 2) {
        r.a = colours[0];
        r.b = colours[1];
    } else if (colours.size() == 1) {
        r.a = colours[0];
        r.b = colours[0] * 0.7f;
    } else {
        // Light shades: the texture multiplies the material colour.
        const float shade = 0.65f + 0.15f * static_cast<float>((r.seed >> 8) % 3);
        // Colour a keeps its default white, and b is a grey of 0.65, 0.8 or 0.95.
        r.b = glm::vec3(shade);
    }
    // A whole number from 3 to 6. The shifts by 8 and 12 keep shade and scale from simply
    // following the low two bits that choose the skin pattern.
    r.scale = static_cast<float>(3 + (r.seed >> 12) % 4);
    return r;
}

std::vector<uint8_t> SynthesizeTexture(const TextureRecipe& recipe, int size) {
    size = std::max(size, 1);
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    // The repeat count must be whole for the last cell to meet the first: 4.4 becomes 4, and 0.3
    // rounds to 0 and is raised to 1.
    const float period = std::max(1.0f, std::round(recipe.scale));
    const glm::vec2 offset(static_cast<float>(recipe.seed % 97),
                           static_cast<float>(recipe.seed % 89));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by `size` rather than `size - 1` means uv never reaches 1; that position
            // belongs to the first pixel of the next repeat.
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            const glm::vec2 p = uv * period;
            const float n = TileNoise(p * 2.0f + offset * 0.0f, period * 2.0f);
            float k = 0.0f;  // 0 colour a, 1 colour b
            switch (recipe.pattern) {
                case TexturePattern::Plain:
                    k = 0.0f;
                    break;
                case TexturePattern::Noise:
                    k = glm::smoothstep(0.35f, 0.75f, n);
                    break;
                case TexturePattern::Stripes:
                    // The sine makes one pair of bands per unit of `p.y`, and the noise shifts it
                    // by up to about 0.4 so the edges waver. The smoothstep softens each edge
                    // round sin = 0, where k is 0.5.
                    k = glm::smoothstep(-0.2f, 0.2f, std::sin((p.y + n * 0.4f) * kTwoPi));
                    break;
                case TexturePattern::Spots: {
                    const glm::vec2 cell = glm::fract(p) - 0.5f;
                    const float jitter = TileNoise(glm::floor(p) * 7.0f, period * 7.0f) * 0.15f;
                    k = 1.0f - glm::smoothstep(0.18f + jitter, 0.26f + jitter, glm::length(cell));
                    break;
                }
                case TexturePattern::Scales: {
                    glm::vec2 q = p * glm::vec2(1.0f, 2.0f);
                    // Every other row moves by half a cell, like roof tiles. There are 2 * period
                    // rows, an even number, so the stagger also fits where the texture repeats.
                    if (static_cast<int>(std::floor(q.y)) % 2) q.x += 0.5f;
                    const glm::vec2 cell = glm::fract(q) - glm::vec2(0.5f, 0.0f);
                    k = glm::smoothstep(0.35f, 0.5f, glm::length(cell * glm::vec2(1.0f, 0.8f)));
                    break;
                }
                case TexturePattern::Wood:
                    // k climbs from 0 to 1 within each band, then drops straight back as `fract`
                    // wraps, giving a soft edge on one side and a sharp one on the other.
                    k = glm::smoothstep(0.3f, 0.7f, glm::fract(p.y * 2.0f + n * 1.5f));
                    break;
                case TexturePattern::Sand: {
                    const float fine = TileNoise(p * 8.0f, period * 8.0f);
                    // With both noises at 0.5 this is 0.25 + 0.3 - 0.3 = 0.25, so sand leans
                    // towards colour a. The clamp cuts off sums below 0.
                    k = glm::clamp(0.5f * n + 0.6f * fine - 0.3f, 0.0f, 1.0f);
                    break;
                }
                case TexturePattern::Rings: {
                    const float r = glm::length(glm::fract(p) - 0.5f);
                    k = glm::smoothstep(-0.3f, 0.3f, std::sin(r * 18.0f));
                    break;
                }
                case TexturePattern::Gradient:
                    // Darker towards the top (a body's back), with a soft ripple.
                    k = glm::clamp(uv.y + 0.08f * std::sin(uv.x * kTwoPi * period), 0.0f, 1.0f);
                    break;
                case TexturePattern::Checker:
                    k = (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.y))) % 2
                            ? 1.0f
                            : 0.0f;
                    break;
            }
            // The same noise darkens the result by up to about 8%, so even Plain is slightly
            // mottled.
            const glm::vec3 c = glm::mix(recipe.a, recipe.b, k) * (0.92f + 0.08f * n);
            uint8_t* px = &pixels[static_cast<size_t>((y * size + x) * 4)];
            // Clamped before the cast, since converting an out-of-range float to uint8_t is
            // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 128.
            for (int i = 0; i < 3; ++i)
                px[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return pixels;
}

}  // namespace app
