/*
 * Checks textures made from nothing but an id or a recipe. RecipeFromId turns the words of an id
 * into a recipe and SynthesizeTexture turns that into RGBA bytes, so the tests compare whole
 * buffers, averages or single pixels.
 */
#include "app/render/TextureSynth.h"

#include <gtest/gtest.h>

namespace {

// Mean colour from 0 to 1, leaving out alpha. Needs at least one pixel, since it divides by their
// number.
glm::vec3 Average(const std::vector<uint8_t>& px) {
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < px.size(); i += 4)
        sum += glm::vec3(px[i], px[i + 1], px[i + 2]);
    return sum / static_cast<float>(px.size() / 4) / 255.0f;
}

TEST(TextureSynthTest, AnIdAlwaysGivesTheSameTextureAndTwoIdsDifferentOnes) {
    const auto a = app::SynthesizeTexture(app::RecipeFromId("tex_kraken_a"), 32);
    EXPECT_EQ(a, app::SynthesizeTexture(app::RecipeFromId("tex_kraken_a"), 32));
    EXPECT_NE(a, app::SynthesizeTexture(app::RecipeFromId("tex_kraken_b"), 32));
    EXPECT_EQ(a.size(), 32u * 32u * 4u);
}

TEST(TextureSynthTest, ColourAndPatternWordsInTheIdChooseTheLook) {
    const glm::vec3 red = Average(app::SynthesizeTexture(app::RecipeFromId("red_plain"), 16));
    EXPECT_GT(red.x, red.y + 0.3f);
    EXPECT_EQ(app::RecipeFromId("skin_stripes").pattern, app::TexturePattern::Stripes);
    EXPECT_EQ(app::PatternNamed("gradient"), app::TexturePattern::Gradient);
    // A word that names no pattern falls back to noise.
    EXPECT_EQ(app::PatternNamed("unknown"), app::TexturePattern::Noise);
}

TEST(TextureSynthTest, ARecipeMixesItsTwoColours) {
    app::TextureRecipe r;
    r.pattern = app::TexturePattern::Spots;
    r.a = {0, 0, 1};
    r.b = {1, 1, 0};
    const auto px = app::SynthesizeTexture(r, 64);
    // Both nearly pure colours must appear somewhere; an even blend of the two would satisfy
    // neither test.
    bool blue = false, yellow = false;
    for (size_t i = 0; i < px.size(); i += 4) {
        blue |= px[i + 2] > 200 && px[i] < 40;
        yellow |= px[i] > 200 && px[i + 2] < 40;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(yellow);
}

}  // namespace
