/*
 * Checks how a canvas turns a screen size into a scale factor and a size in its own units, against
 * a reference of 1080 x 1920, and how rects and points convert between units and pixels. Size is
 * the screen divided by the scale, so the two are checked together. The last test covers the order
 * in which a scene's canvases are listed.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

struct ScaleCase {
    glm::vec2 screen;
    // 0 follows the width and 1 the height. Values beyond that range are clamped, so 7 gives the
    // same result as 1.
    float match;
    float scaleFactor;
    glm::vec2 canvasSize;
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

// The blend is geometric: on a 1000 x 1000 screen with match 0.5 the scale is sqrt(1000/1080 *
// 1000/1920) = 0.694444, and 1000 / 0.694444 = 1440 units. An arithmetic mean would give about
// 0.7234.
TEST_P(CanvasScaling, MatchesWidthOrHeightGeometrically) {
    const ScaleCase& c = GetParam();
    UITestScene ui(c.screen);
    ui.canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(ui.canvas.scaleFactor(), c.scaleFactor, 1e-4f);
    EXPECT_TRUE(Near(ui.canvas.size(), c.canvasSize, 0.05f));

    // A full-screen rect covers the screen's pixels whatever the canvas size.
    RectTransform& full = ui.AddRect("full", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_TRUE(Near(full.GetScreenRect(), {{0, 0}, c.screen}, 0.05f));
}

// A 0 x 0 screen must not give a scale of 0, since sizes are found by dividing by it. It reads as
// 1, with an empty canvas.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
                      ScaleCase{{540, 960}, 0.0f, 0.5f, {1080, 1920}},
                      ScaleCase{{540, 960}, 1.0f, 0.5f, {1080, 1920}},
                      ScaleCase{{1000, 1000}, 0.0f, 1000.0f / 1080.0f, {1080, 1080}},
                      ScaleCase{{1000, 1000}, 1.0f, 1000.0f / 1920.0f, {1920, 1920}},
                      ScaleCase{{1000, 1000}, 0.5f, 0.694444f, {1440, 1440}},
                      ScaleCase{{1000, 1000}, 7.0f, 1000.0f / 1920.0f, {1920, 1920}},
                      ScaleCase{{0, 0}, 0.0f, 1.0f, {0, 0}}));

// The scale is the smaller of the two ratios. For 1280 x 720 that is min(1280/1080, 720/1920) =
// 0.375, giving about 3413 x 1920 units, so neither side drops below the reference.
TEST(CanvasTest, ExpandFitsTheWholeReferenceOnAnyScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // Taller than the reference: the width decides; wider: the height does.
    for (const Case& c : {Case{{540, 960}, 0.5f}, Case{{1080, 2400}, 1.0f},
                          Case{{1280, 720}, 0.375f}, Case{{1440, 1920}, 1.0f}}) {
        UITestScene ui(c.screen);
        ui.canvas.screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(ui.canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(ui.canvas.size().x, 1080 - 0.01f);
        EXPECT_GE(ui.canvas.size().y, 1920 - 0.01f);
    }
}

TEST(CanvasTest, ReferenceUnitsShrinkToPixelsOnASmallerScreen) {
    UITestScene ui({540, 960});
    // The canvas is 1080 x 1920 units at scale 0.5. Its centre (540, 960) plus the offset of 100
    // puts the button's centre at (640, 960), and the pixel rect is half of the world rect.
    RectTransform& button =
        ui.AddRect("button", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {100, 0}, {200, 100});
    EXPECT_TRUE(Near(button.GetWorldRect(), {{540, 910}, {740, 1010}}));
    EXPECT_TRUE(Near(button.GetScreenRect(), {{270, 455}, {370, 505}}));
    EXPECT_TRUE(Near(ui.canvas.ScreenToCanvas({270, 455}), {540, 910}));
}

// Canvases with equal orders keep their creation order, so a comes before c. The second call
// reuses the filled vector, whose old contents must be replaced, not appended to.
TEST(CanvasTest, LiveCanvasesSortBySortingOrder) {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Canvas>();
    auto& b = scene.CreateObject("b").AddComponent<Canvas>();
    auto& c = scene.CreateObject("c").AddComponent<Canvas>();
    a.sortingOrder = 5;
    b.sortingOrder = -1;
    c.sortingOrder = 5;
    scene.FlushCreated();
    std::vector<Canvas*> order;
    Canvas::SortedCanvases(scene, order);
    EXPECT_EQ(order, (std::vector<Canvas*>{&b, &a, &c}));

    a.gameObject().SetActive(false);
    Canvas::SortedCanvases(scene, order);
    EXPECT_EQ(order, (std::vector<Canvas*>{&b, &c}));
}

}  // namespace
}  // namespace engine
