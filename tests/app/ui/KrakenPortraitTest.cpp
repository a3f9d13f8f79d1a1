/*
 * Checks the kraken portraits drawn as skin icons in the store. The shipped content is loaded and
 * its looks are given to a renderer and a drawer; then each item's icon is drawn alone on black
 * and read back. A few sampled pixels prove body colour and eyes, and a hash of the whole picture
 * proves that it differs from the others. Accessories are checked by mesh name, without drawing.
 */
#include "app/ui/KrakenPortrait.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "game/content/Content.h"
#include "tests/app/support/GlContext.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

// A quarter of a 1080 x 1920 screen: 270 x 480 pixels, so the image of 1000 units below covers
// 250.
constexpr int kSize = 270;

TEST(KrakenPortraitTest, AccessoriesFollowTheSkinObjectsMeshWords) {
    using A = app::KrakenPortrait::Accessory;
    EXPECT_EQ(app::KrakenPortrait::AccessoryOfMesh("kraken_skin_default"), A::Glasses);
    EXPECT_EQ(app::KrakenPortrait::AccessoryOfMesh("kraken_skin_spikes"), A::Spikes);
    EXPECT_EQ(app::KrakenPortrait::AccessoryOfMesh("kraken_skin_horns"), A::Horns);
    EXPECT_EQ(app::KrakenPortrait::AccessoryOfMesh("kraken_skin_armor"), A::Armor);
    EXPECT_EQ(app::KrakenPortrait::AccessoryOfMesh("kraken_octopus"), A::None);
}

// Every skin on sale in the shipped content is drawn as its own kraken, in its body's colour.
TEST(KrakenPortraitTest, EachStoreIconIsAPortraitOfItsKrakenInItsColours) {
    std::string error;
    app::Window* window = apptest::OffscreenWindow(error);
    if (!window) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    app::SceneRenderer renderer;
    app::UiDrawer drawer;
    // Has to come before drawing: it tells the drawer which look belongs to an icon's name.
    app::UseContentLooks(content, renderer, drawer);

    std::set<uint64_t> pictures;  // by a hash of their pixels
    for (const game::ItemStore& item : content.storeStorage.items) {
        SCOPED_TRACE(item.HeroName);
        // A new scene for each item, so no earlier picture is left in the draw list.
        engine::testing::UITestScene ui;
        ui.events.SetScreenSize({kSize, kSize * 1920 / 1080});
        // Short of the screen's width, which the drawer would take for a backdrop.
        engine::Image& image = ui.AddImage("Picture", nullptr, {40, 40}, {1000, 1000});
        image.sprite = item.HeroIcon;
        ui.Flush();
        glViewport(0, 0, kSize, kSize * 1920 / 1080);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer.Draw(kSize, kSize * 1920 / 1080, {}, &ui.events);
        std::vector<unsigned char> px = apptest::ReadPixels(kSize, kSize * 1920 / 1080);
        px.resize(static_cast<size_t>(kSize * kSize * 3));  // the picture's rows
        // Xor and multiply for each byte, so the order of the bytes counts too. The unsigned
        // product is meant to wrap.
        uint64_t hash = 1469598103934665603ull;
        for (const unsigned char c : px)
            hash = (hash ^ c) * 1099511628211ull;
        pictures.insert(hash);
        // The picture's square: 250 pixels from (10, 10).
        const auto pixel = [&](float u, float v) {
            const int x = 10 + static_cast<int>(u * 250), y = 10 + static_cast<int>(v * 250);
            return static_cast<size_t>((y * kSize + x) * 3);
        };

        // The lower head, under the eyes: the body colour, lightened a little.
        glm::vec3 body{0.0f};
        // From icon to preset to the texture of its first iteration, whose base colour is the
        // body's. With no match the body stays black and the comparison below expects dark grey.
        for (const game::KrakenTexturePreset& preset : content.gameStorage.KrakenTexturePresets()) {
            if (preset.SkinIcon != item.HeroIcon) continue;
            for (const game::TextureRecipe& t : content.skins.textures) {
                if (t.id == preset.iterations.at(0).Textures) body = glm::vec3(t.baseColor);
            }
        }
        // A channel of 0.5 becomes 0.5 * 0.82 + 0.18 = 0.59, about 150 of 255.
        const glm::vec3 expected = glm::mix(body, glm::vec3(1.0f), 0.18f) * 255.0f;
        const size_t at = pixel(0.5f, 0.38f);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(px[at + static_cast<size_t>(c)], expected[c], 12) << c;
        // Eyes: white, somewhere across the eye line.
        bool white = false;
        // Scans one row in steps of a hundredth, since the eyes' exact place is not fixed here.
        for (float u = 0; u < 1; u += 0.01f) {
            const size_t i = pixel(u, 0.51f);
            white = white || (px[i] > 240 && px[i + 1] > 240 && px[i + 2] > 240);
        }
        EXPECT_TRUE(white);
    }
    // Equal pictures collapse into one entry of the set, so any pair of lookalikes makes it
    // smaller than the list.
    EXPECT_EQ(pictures.size(), content.storeStorage.items.size()) << "no two skins look alike";
}

}  // namespace
