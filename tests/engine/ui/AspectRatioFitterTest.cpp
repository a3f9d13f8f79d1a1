/*
 * Checks how a fitter resizes a child from its aspect mode and a width-to-height ratio, inside a
 * parent twice as wide as it is tall. The table at the bottom feeds one parameterised test, which
 * builds parent and child, sets the fitter, runs a layout pass and compares the child's world
 * rect. The child is anchored at the parent's centre, (200, 100), so the expected rects are all
 * centred there.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

struct FitCase {
    const char* name;
    AspectMode mode;
    float ratio;
    Rect expected;  // canvas units; the parent is (0, 0)-(400, 200), the child starts 100 x 100
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class AspectFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectFitting, SizesTheRectToTheRatio) {
    const FitCase& c = GetParam();
    UITestScene ui;
    RectTransform& parent = ui.AddBox("parent", nullptr, {0, 0}, {400, 200});
    RectTransform& child = ui.AddRect("child", &parent.gameObject(), glm::vec2(0.5f),
                                      glm::vec2(0.5f), {0, 0}, {100, 100});
    auto& fitter = child.gameObject().AddComponent<AspectRatioFitter>();
    fitter.aspectMode = c.mode;
    fitter.aspectRatio = c.ratio;
    ui.Flush();
    ui.events.Layout();
    EXPECT_TRUE(Near(child.GetWorldRect(), c.expected));
}

// WidthControlsHeight keeps the width of 100 and makes the height 100 / 2 = 50. Fitting with ratio
// 4 takes the full width, 400 / 4 = 100 high. Enveloping with ratio 4 needs 200 * 4 = 800 units to
// cover the height, so it overhangs by 200 on both sides. A ratio of 0 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, AspectFitting,
    ::testing::Values(
        FitCase{"WidthControlsHeight", AspectMode::WidthControlsHeight, 2, {{150, 75}, {250, 125}}},
        FitCase{
            "HeightControlsWidth", AspectMode::HeightControlsWidth, 0.5f, {{175, 50}, {225, 150}}},
        FitCase{"FitInParentLimitedByHeight", AspectMode::FitInParent, 1, {{100, 0}, {300, 200}}},
        FitCase{"FitInParentLimitedByWidth", AspectMode::FitInParent, 4, {{0, 50}, {400, 150}}},
        FitCase{"EnvelopeParentSquare", AspectMode::EnvelopeParent, 1, {{0, -100}, {400, 300}}},
        FitCase{"EnvelopeParentWide", AspectMode::EnvelopeParent, 4, {{-200, 0}, {600, 200}}},
        FitCase{"NoneLeavesTheRect", AspectMode::None, 3, {{150, 50}, {250, 150}}},
        FitCase{
            "ZeroRatioLeavesTheRect", AspectMode::WidthControlsHeight, 0, {{150, 50}, {250, 150}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
