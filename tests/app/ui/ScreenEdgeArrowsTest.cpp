/*
 * Draws a level with its HUD and checks the arrows that point at bots outside the view. The
 * fixture builds the level, places three bots around the camera and steps once, so the arrows are
 * in place when a test begins. Draw renders the world, lays the UI over it and returns the pixels.
 * One test looks for each arrow's colour and position; the other puts the joystick on an arrow and
 * checks the order of the draw list, then the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/platform/Screenshot.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/UiDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/opponents/ArrowObjectPool.h"
#include "tests/app/support/GlContext.h"
#include "tests/game/opponents/IndicatorFixture.h"

namespace {

// The same size goes to the UI, the camera and the read-back, so a screen position is also a pixel
// position.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The level's HUD in a window with stand-in bots around the player: a prey to the right, a
// danger behind the camera on the left, an equal straight ahead beyond the top of the screen.
class ScreenEdgeArrowsTest : public game::testing::IndicatorFixture {
protected:
    // The base fixture is set up before the OpenGL check, so its TearDown is in order even when
    // the test is skipped. In that case no level has been built and both drawing objects are null.
    void SetUp() override {
        IndicatorFixture::SetUp();
        std::string error;
        window_ = apptest::OffscreenWindow(error);
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        renderer_ = std::make_unique<app::SceneRenderer>();
        drawer_ = std::make_unique<app::UiDrawer>();
        app::UseContentLooks(content, *renderer_, *drawer_);

        BuildLevel();
        // Only after BuildLevel, and before the bots are placed: their places are worked out from
        // the camera.
        world->uiInput.SetScreenSize({kWidth, kHeight});
        camera().pixelWidth = kWidth;
        camera().pixelHeight = kHeight;
        // The bots' numbers are judged against this 3: 0 is below it and becomes prey, 6 is above
        // it and a danger, 3 is equal.
        data().Level = 3;
        prey = AddBot(0, "Prey");
        Place(prey, FromCamera(12, 40));
        danger = AddBot(6, "Danger");
        Place(danger, FromCamera(-6, -8));
        equal = AddBot(3, "Equal");
        Place(equal, FromCamera(12, 2, 60));
        Step();
    }
    // Releases in the reverse order of SetUp, with the GL objects gone before the level they drew.
    void TearDown() override {
        drawer_.reset();
        renderer_.reset();
        IndicatorFixture::TearDown();
    }

    // Render has to come first: it clears the way for the UI on top and produces the labels that
    // the drawer is handed.
    std::vector<unsigned char> Draw() {
        renderer_->Render(world->scene, kWidth, kHeight);
        drawer_->Draw(kWidth, kHeight, renderer_->labels(), &world->uiInput);
        return apptest::ReadPixels(kWidth, kHeight);
    }
    // Counts y from the bottom, like ReadPixels, and doesn't check the range, so p must lie inside
    // the picture. The last pixel, (539, 959), starts at byte 1555197 of 1555200.
    static glm::ivec3 At(const std::vector<unsigned char>& px, glm::vec2 p) {
        const size_t i =
            static_cast<size_t>((static_cast<int>(p.y) * kWidth + static_cast<int>(p.x)) * 3);
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Pixels of the marker's rect in the colour, give or take the drawing's edges.
    static int InColour(const std::vector<unsigned char>& px, const game::Indicator& marker,
                        glm::vec4 colour) {
        const engine::Rect r =
            marker.gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        int count = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
                // A marker at the edge may reach past the screen; that part has no pixels to read.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const glm::vec3 c = glm::vec3(At(px, {x, y})) / 255.0f;
                // The distance is taken over all three channels, each from 0 to 1. A single
                // channel may be off by 30 of 255, but not by 31.
                count += glm::length(c - glm::vec3(colour)) < 0.12f;
            }
        }
        return count;
    }

    app::Window* window_ = nullptr;
    std::unique_ptr<app::SceneRenderer> renderer_;
    std::unique_ptr<app::UiDrawer> drawer_;
    Bot prey, danger, equal;
};

TEST_F(ScreenEdgeArrowsTest, EachArrowShowsInItsColourAtItsEdge) {
    const auto px = Draw();
    if (const char* out = std::getenv("ABYSS_ARROWS_PICTURE")) {
        std::string error;
        EXPECT_TRUE(app::WriteScreenshot(out, kWidth, kHeight, error)) << error;
    }
    const struct {
        const char* what;
        Bot* bot;
        glm::vec4 colour;
    } cases[] = {
        {"prey", &prey, indicator().succesfulColor},
        {"danger", &danger, indicator().dangerousColor},
        {"equal", &equal, indicator().neutralColor},
    };
    for (const auto& c : cases) {
        // Stops here if a bot has no arrow, as the lines after it dereference the pointer.
        ASSERT_NE(c.bot->target->indicator, nullptr) << c.what;
        EXPECT_GT(InColour(px, *c.bot->target->indicator, c.colour), 150) << c.what;
    }
    // The outer 15 percent on either side: beyond x 459 for the prey, short of 81 for the danger.
    EXPECT_GT(ScreenOf(*prey.target->indicator).x, kWidth * 0.85f);
    EXPECT_LT(ScreenOf(*danger.target->indicator).x, kWidth * 0.15f) << "behind and to the left";
    // Straight ahead beyond the top: up the screen, below the top list it would have hidden under.
    EXPECT_GT(ScreenOf(*equal.target->indicator).y, kHeight * 0.6f);
    // A heading of 90 degrees points straight up.
    EXPECT_NEAR(HeadingOf(*equal.target->indicator), 90.0f, 10.0f);
}

TEST_F(ScreenEdgeArrowsTest, TheTimerAndTheJoystickDrawOverEveryArrow) {
    // The pad appears where the finger goes down: right on the prey's arrow.
    const glm::vec2 at = ScreenOf(*prey.target->indicator);
    world->uiInput.PointerDown(at);
    Step();
    // The pad shows only while a finger is down, so without this check the order below could be
    // tested without a pad.
    ASSERT_TRUE(world->ui.joystick->background->gameObject().activeInHierarchy());
    const auto& items = world->uiInput.BuildDrawList();
    // The list is in drawing order, later items covering earlier ones. firstCover starts one past
    // the end, meaning none found yet.
    size_t lastArrow = 0, firstCover = items.size();
    const engine::GameObject* pools = &world->ui.indicators.arrowPool->gameObject();
    const engine::GameObject* pad = &world->ui.joystick->background->gameObject();
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::GameObject& go = items[i].graphic->gameObject();
        bool underPools = false, cover = false;
        // The graphics are often children of the object in question, so each one is traced up
        // through its parents to the arrow pool, the pad or a part the arrows must stay below.
        for (const engine::GameObject* p = &go; p; p = p->parent()) {
            underPools |= p == pools;
            cover |= p == pad;
            for (const engine::RectTransform* part : indicator().keepBelow)
                cover |= p == &part->gameObject();
        }
        // Keeps the highest arrow index and the lowest cover index. With arrows at 4 and 6, the
        // strip at 9 and the pad at 12, it compares 6 with 9.
        if (underPools) lastArrow = i;
        if (cover && firstCover == items.size()) firstCover = i;
    }
    EXPECT_LT(lastArrow, firstCover) << "arrows draw first, the pad and the strip over them";

    // Where the handle sits over the arrow the picture is the handle's light, not the arrow.
    const auto px = Draw();
    // Red tells the two apart: white has plenty of it and the green arrow little.
    const glm::ivec3 c = At(px, at);
    EXPECT_GT(c.x, 120) << "the handle's white over the green arrow";
    world->uiInput.PointerUp(at);
}

}  // namespace
