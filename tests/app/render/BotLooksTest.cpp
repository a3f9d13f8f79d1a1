/*
 * Draws the real level into an offscreen window and checks that a bot beside the player is visible
 * in its own colour with its nickname on screen, and that both go once it is pooled. It compares
 * two renders, one with the bot and one without. Where no offscreen OpenGL is to be had, the tests
 * are skipped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "tests/app/support/GlContext.h"
#include "tests/game/opponents/BotFixture.h"

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// A bot on the real level, as the window draws it next to the player.
class BotLooksTest : public game::testing::BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        std::string error;
        // A skip leaves `renderer_` null, and TearDown still runs; resetting a null pointer does
        // nothing.
        if (!apptest::OffscreenWindow(error)) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        renderer_ = std::make_unique<app::SceneRenderer>();
    }
    void TearDown() override {
        renderer_.reset();
        BotFixture::TearDown();
    }
    // Pixels whose colour leans towards `colour` more than the sea's and the props' do.
    int PixelsLike(glm::vec3 colour) {
        renderer_->Render(world->scene, kWidth, kHeight);
        const auto px = apptest::ReadPixels(kWidth, kHeight);
        int count = 0;
        for (size_t i = 0; i < px.size(); i += 3) {
            const glm::vec3 p(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f);
            const float brightness = std::max({p.x, p.y, p.z});
            // Nearly black pixels have no dependable hue, and a brightness of zero would be
            // divided by below.
            if (brightness < 0.2f) continue;
            // Both colours are scaled until their largest channel is 1, so shading does not count:
            // (0.4, 0.2, 0.1) and (0.8, 0.4, 0.2) both become (1, 0.5, 0.25).
            if (glm::distance(p / brightness, colour / std::max({colour.x, colour.y, colour.z})) <
                0.25f)
                ++count;
        }
        return count;
    }
    std::unique_ptr<app::SceneRenderer> renderer_;
};

TEST_F(BotLooksTest, ABotBesideThePlayerShowsItsMouthInItsColourAndItsNicknameOverIt) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    game::EnemyController& e = bot(0);
    Park(e, player().transform().position() + glm::vec3(2, 0, 2));
    Step(2);
    const glm::vec3 colour(e.EnemyColor());
    const int withBot = PixelsLike(colour);
    bool labelled = false;
    // The labels are read after PixelsLike because that is what renders the scene.
    for (const app::SceneRenderer::ScreenLabel& label : renderer_->labels()) {
        // The name follows the mark of its threat.
        if (!label.text.ends_with(" " + e.Data().Nickname)) continue;
        labelled = label.position.x > 0 && label.position.x < kWidth && label.position.y > 0 &&
                   label.position.y < kHeight;
    }
    EXPECT_TRUE(labelled) << "the nickname floats on screen over the bot";

    e.Reserve();
    Step();
    const int without = PixelsLike(colour);
    // The level may hold some pixels of a like colour, so the test asks for a difference of more
    // than 40 and not for none.
    EXPECT_GT(withBot, without + 40) << "its mouth's colour is on screen";
    for (const app::SceneRenderer::ScreenLabel& label : renderer_->labels())
        EXPECT_FALSE(label.text.ends_with(e.Data().Nickname)) << "a pooled bot shows no label";
}

}  // namespace
