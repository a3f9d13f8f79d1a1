/*
 * Checks how anchors, pivot, position and size delta resolve to rectangles, and how scale,
 * rotation and canvas resolution carry through to world and screen space. A table of anchor
 * layouts runs through one parameterised test, and separate tests cover parent chains, pixel
 * positions, hit tests and resizing. Each test builds its own UITestScene, so no state passes
 * between them. With the default 1080 x 1920 screen, screen pixels and canvas units coincide,
 * which lets most tests mix the two freely.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent rect and of the rect itself. The position
    // offsets the pivot from the anchor point, and sizeDelta is added to the span between the
    // anchors, so it is the whole size only where they coincide.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas units on a 1080 x 1920 canvas
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};

// The parent is null, so the rect hangs directly under the canvas root. With no scale in the
// chain, the local size must equal the world size, and both are compared with the same expected
// rect.
TEST_P(RectAnchors, PlaceTheRectAgainstTheCanvas) {
    const AnchorCase& c = GetParam();
    UITestScene ui;
    RectTransform& rt =
        ui.AddRect("r", nullptr, c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
    EXPECT_TRUE(Near(rt.GetWorldRect(), c.expected));
    EXPECT_TRUE(Near(rt.rect().size(), c.expected.size()));
}

// CentredPoint: the anchor lies at (540, 960), the pivot at (640, 910), and half of 200 x 100 on
// either side gives (540, 860) to (740, 960). With stretch anchors a negative delta insets: 1080 -
// 40 = 1040 wide, centred on 540, runs from 20 to 1060. AnchorSpanPlusSize adds both parts: the
// anchors span 270 to 810, which is 540, and 20 more makes 560, from 260 to 820.
INSTANTIATE_TEST_SUITE_P(Cases, RectAnchors,
                         ::testing::Values(AnchorCase{"CentredPoint",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, -50},
                                                      {200, 100},
                                                      {{540, 860}, {740, 960}}},
                                           AnchorCase{"TopLeftPivotTopLeft",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {10, -20},
                                                      {100, 50},
                                                      {{10, 1850}, {110, 1900}}},
                                           AnchorCase{"StretchWithInsets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, -60},
                                                      {{20, 30}, {1060, 1890}}},
                                           AnchorCase{"StretchShiftedByPivot",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0},
                                                      {5, 5},
                                                      {0, 0},
                                                      {{5, 5}, {1085, 1925}}},
                                           AnchorCase{"BottomStripStretchedAcross",
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 10},
                                                      {0, 200},
                                                      {{0, 10}, {1080, 210}}},
                                           AnchorCase{"AnchorSpanPlusSize",
                                                      {0.25f, 0.5f},
                                                      {0.75f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {20, 100},
                                                      {{260, 910}, {820, 1010}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ChildrenFollowTheParentsRectAndScale) {
    UITestScene ui;
    RectTransform& parent =
        ui.AddRect("parent", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 400});
    // Scaling works about the centred pivot, so the 400 unit square covers 800 canvas units, 140
    // to 940 across and 560 to 1360 up.
    parent.gameObject().transform.SetLocalScale({2, 2, 1});
    RectTransform& fill = ui.AddRect("fill", &parent.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Its pivot sits on the parent's scaled top right corner, (940, 1360). The 10 unit size
    // doubles to 20 in world space, 10 on either side of that point.
    RectTransform& corner =
        ui.AddRect("corner", &parent.gameObject(), {1, 1}, {1, 1}, {0, 0}, {10, 10});

    EXPECT_EQ(fill.parentRect(), &parent);
    EXPECT_TRUE(Near(fill.GetWorldRect(), {{140, 560}, {940, 1360}}));
    EXPECT_TRUE(Near(corner.GetWorldRect(), {{930, 1350}, {950, 1370}}));
    EXPECT_TRUE(Near(corner.rect().size(), {10, 10})) << "local size ignores the parent's scale";
}

// The object in between has no RectTransform, so the parent lookup has to go on past it to the
// nearest ancestor that has one. The stretched child then fills that ancestor's rect exactly.
TEST(RectTransformTest, PlainObjectsBetweenRectsAreSkipped) {
    UITestScene ui;
    RectTransform& parent = ui.AddBox("parent", nullptr, {100, 100}, {200, 200});
    GameObject& plain = ui.scene.CreateObject("plain", &parent.gameObject());
    RectTransform& child = ui.AddRect("child", &plain, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_EQ(child.parentRect(), &parent);
    EXPECT_TRUE(Near(child.GetWorldRect(), {{100, 100}, {300, 300}}));
}

// Two scales stack here: the 540 x 960 screen shows one pixel for every two canvas units, and the
// parent halves its children again. Setting a pixel position must undo both to find the anchored
// position, or the values read back would differ.
TEST(RectTransformTest, PixelPositionRoundTripsOnAScaledCanvas) {
    UITestScene ui({540, 960});
    RectTransform& parent = ui.AddBox("parent", nullptr, {200, 300}, {400, 400});
    parent.gameObject().transform.SetLocalScale({0.5f, 0.5f, 1});
    // With its pivot at the centre, the icon's pixel position and the centre of its screen rect
    // are the same point.
    RectTransform& icon =
        ui.AddRect("icon", &parent.gameObject(), {1, 0}, {1, 0}, {0, 0}, {40, 40});

    icon.SetPixelPosition({123, 456});
    EXPECT_TRUE(Near(icon.PixelPosition(), {123, 456}));
    EXPECT_TRUE(Near(icon.GetScreenRect().center(), {123, 456}));
    EXPECT_TRUE(Near(icon.GetScreenRect().size(), {10, 10})) << "40 units, half scale, half pixels";
}

TEST(RectTransformTest, RotationTurnsTheRectAboutItsPivot) {
    UITestScene ui;
    RectTransform& bar =
        ui.AddRect("bar", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 20});
    // The 200 x 20 bar now stands upright around (540, 960), covering 530 to 550 across and 860 to
    // 1060 up. A point 80 above the pivot is therefore inside, and one 80 to the right, which the
    // unrotated bar would have covered, is outside.
    bar.gameObject().transform.SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 960 + 80}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540 + 80, 960}));
    EXPECT_TRUE(Near(bar.GetWorldRect(), {{530, 860}, {550, 1060}}));
}

TEST(RectTransformTest, ACollapsedRectContainsNothing) {
    UITestScene ui;
    RectTransform& r =
        ui.AddRect("r", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {100, 100});
    // A zero scale cannot be inverted, so no local point exists for any screen point. The probe is
    // the pivot itself, the one place the collapsed rect still occupies, and both calls must
    // report failure.
    r.gameObject().transform.SetLocalScale(glm::vec3(0.0f));
    EXPECT_FALSE(r.ContainsScreenPoint({540, 960}));
    glm::vec2 local;
    EXPECT_FALSE(r.ScreenToLocal({540, 960}, local));
}

// The horizontal anchors already span 1080 units, so a width of 500 needs a size delta of 500 -
// 1080 = -580. The vertical anchors coincide, so there the delta is simply 80. The anchors
// themselves must stay as they were.
TEST(RectTransformTest, SetSizeWithCurrentAnchorsKeepsStretchAnchors) {
    UITestScene ui;
    RectTransform& r = ui.AddRect("r", nullptr, {0, 0}, {1, 0}, {0, 0}, {0, 0});
    r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    r.SetSizeWithCurrentAnchors(RectAxis::Vertical, 80);
    EXPECT_TRUE(Near(r.rect().size(), {500, 80}));
    EXPECT_TRUE(Near(r.anchorMax, {1, 0}));
}

}  // namespace
}  // namespace engine
