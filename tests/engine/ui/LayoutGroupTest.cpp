/*
 * Checks how layout groups size and place their children and what sizes they report for
 * themselves. Tests build a group with children, set its flags, run one layout pass and compare
 * world rects, with y pointing up, so the first row of a vertical group has the largest y. Sizes
 * come from a child's layout element, its own rect or its aspect fitter, depending on what the
 * group controls. Padding and spacing are taken off before the remaining room is shared.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

struct ChildSizes {
    // -1 means the element states no such size, which leaves the group without a minimum,
    // preferred or flexible value from it.
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    glm::vec2 sizeDelta{100, 100};  // what the child has before the group touches it
};

struct VerticalCase {
    const char* name;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    TextAnchor alignment;
    std::vector<ChildSizes> children;
    std::vector<Rect> expected;  // canvas units; the group is (0, 0)-(300, 500)
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const VerticalCase& c, std::ostream* out) {
    *out << c.name;
}

// The padding of 10 at the sides and 20 above and below leaves (10, 20)-(290, 480) for the rows,
// which is 280 x 460.
class VerticalLayout : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalLayout, StacksActiveChildrenTopDown) {
    const VerticalCase& c = GetParam();
    UITestScene ui;
    RectTransform& list = ui.AddBox("list", nullptr, {0, 0}, {300, 500});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 20};
    group.spacing = 5;
    group.childAlignment = c.alignment;
    group.childControlWidth = c.controlWidth;
    group.childControlHeight = c.controlHeight;
    group.childForceExpandWidth = c.expandWidth;
    group.childForceExpandHeight = c.expandHeight;
    std::vector<RectTransform*> rows;
    for (const ChildSizes& child : c.children) {
        // Rows start anchored at the group's centre. World rects are compared afterwards, so the
        // checks do not depend on which anchors the group uses to place them.
        RectTransform& row = ui.AddRect("row", &list.gameObject(), glm::vec2(0.5f), glm::vec2(0.5f),
                                        {0, 0}, child.sizeDelta);
        auto& e = row.gameObject().AddComponent<LayoutElement>();
        e.minHeight = child.minHeight;
        e.preferredHeight = child.preferredHeight;
        e.flexibleHeight = child.flexibleHeight;
        rows.push_back(&row);
    }
    ui.Flush();
    ui.events.Layout();
    // This must stop the test on a mismatch, because the loop below indexes both vectors by the
    // same i.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(Near(rows[i]->GetWorldRect(), c.expected[i])) << "row " << i;
    }
}

// Flexible: 460 - 205 leaves 255, shared 1 to 3 as 63.75 and 191.25, so the heights are 163.75 and
// 291.25. Too little room: 455 is available between minimums of 100 and preferred heights of 600,
// so rows go (455 - 100) / 500 = 0.71 of the way, 50 + 250 * 0.71 = 227.5. Lower centre: 230 of
// rows and 10 of spacing stack up from y = 20 to 260. In the last case no preferred width is
// given, so the row has zero width at the right edge, x = 290.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLayout,
    ::testing::Values(
        VerticalCase{"PreferredHeightsFullWidth",
                     true,
                     true,
                     true,
                     false,
                     TextAnchor::UpperLeft,
                     {{-1, 100, -1}, {-1, 50, -1}, {-1, 80, -1}},
                     {{{10, 380}, {290, 480}}, {{10, 325}, {290, 375}}, {{10, 240}, {290, 320}}}},
        VerticalCase{"OwnSizesAlignedLowerCenter",
                     false,
                     false,
                     false,
                     false,
                     TextAnchor::LowerCenter,
                     {{-1, -1, -1, {100, 100}}, {-1, -1, -1, {100, 50}}, {-1, -1, -1, {100, 80}}},
                     {{{100, 160}, {200, 260}}, {{100, 105}, {200, 155}}, {{100, 20}, {200, 100}}}},
        VerticalCase{"FlexibleChildrenShareTheRest",
                     true,
                     true,
                     true,
                     false,
                     TextAnchor::UpperLeft,
                     {{-1, 100, 1}, {-1, 100, 3}},
                     {{{10, 316.25f}, {290, 480}}, {{10, 20}, {290, 311.25f}}}},
        VerticalCase{"TooLittleRoomShrinksTowardsMinimums",
                     true,
                     true,
                     true,
                     false,
                     TextAnchor::UpperLeft,
                     {{50, 300, -1}, {50, 300, -1}},
                     {{{10, 252.5f}, {290, 480}}, {{10, 20}, {290, 247.5f}}}},
        VerticalCase{"ForceExpandSpacesOwnSizedChildren",
                     false,
                     false,
                     false,
                     true,
                     TextAnchor::UpperLeft,
                     {{-1, -1, -1, {100, 100}}, {-1, -1, -1, {100, 100}}},
                     // Slots of 100 + 255 / 2 = 227.5; each child sits at its slot's top.
                     {{{10, 380}, {110, 480}}, {{10, 147.5f}, {110, 247.5f}}}},
        VerticalCase{"ControlledWidthWithoutExpandTakesPreferredWidth",
                     true,
                     true,
                     false,
                     false,
                     TextAnchor::UpperRight,
                     {{-1, 100, -1}},
                     {{{290, 380}, {290, 480}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoSlot) {
    UITestScene ui;
    RectTransform& list = ui.AddBox("list", nullptr, {0, 0}, {300, 500});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // Rows keep their own height of 100, while their width is still stretched to the group's 300.
    group.childControlHeight = false;
    RectTransform& first =
        ui.AddRect("first", &list.gameObject(), {0, 0}, {0, 0}, {0, 0}, {50, 100});
    RectTransform& hidden =
        ui.AddRect("hidden", &list.gameObject(), {0, 0}, {0, 0}, {0, 0}, {50, 100});
    RectTransform& free = ui.AddRect("free", &list.gameObject(), {0, 0}, {0, 0}, {7, 7}, {50, 100});
    free.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    RectTransform& last = ui.AddRect("last", &list.gameObject(), {0, 0}, {0, 0}, {0, 0}, {50, 100});
    hidden.gameObject().SetActive(false);
    ui.Flush();
    ui.events.Layout();

    EXPECT_TRUE(Near(first.GetWorldRect(), {{0, 400}, {300, 500}}));
    // Last follows first directly, at 300 to 400. Were either of the two children between them
    // given a slot, it would sit at 200 to 300 or lower.
    EXPECT_TRUE(Near(last.GetWorldRect(), {{0, 300}, {300, 400}}));
    EXPECT_TRUE(Near(free.anchoredPosition, {7, 7})) << "left where it was";
}

// With widths of 50 and gaps of 10 the marks start at 0, 60 and 120. Their own size of 1 x 1 is
// overridden on both axes: the width comes from the layout element and the height fills the bar.
TEST(LayoutGroupTest, HorizontalGroupPlacesLeftToRight) {
    UITestScene ui;
    RectTransform& bar = ui.AddBox("bar", nullptr, {0, 0}, {300, 100});
    auto& group = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = true;
    group.childForceExpandWidth = false;
    std::vector<RectTransform*> marks;
    for (int i = 0; i < 3; ++i) {
        RectTransform& m = ui.AddRect("mark", &bar.gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        m.gameObject().AddComponent<LayoutElement>().preferredWidth = 50;
        marks.push_back(&m);
    }
    ui.Flush();
    ui.events.Layout();
    EXPECT_TRUE(Near(marks[0]->GetWorldRect(), {{0, 0}, {50, 100}}));
    EXPECT_TRUE(Near(marks[2]->GetWorldRect(), {{120, 0}, {170, 100}}));
}

// The row's width has to be settled before its height can follow from the ratio, and the height
// before the next row can be placed. Here 300 - 20 = 280 wide gives 280 / 4 = 70 high, so the rows
// cover 410 to 480 and 335 to 405. Stacking by the starting height of 10 would put the second row
// in the wrong place until another pass.
TEST(LayoutGroupTest, RowsKeepingTheirRatioStackAtTheirFittedHeightInOnePass) {
    UITestScene ui;
    RectTransform& list = ui.AddBox("list", nullptr, {0, 0}, {300, 500});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 20};
    group.spacing = 5;
    group.childControlHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 2; ++i) {
        RectTransform& row =
            ui.AddRect("row", &list.gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
        auto& keeper = row.gameObject().AddComponent<AspectRatioFitter>();
        keeper.aspectMode = AspectMode::WidthControlsHeight;
        keeper.aspectRatio = 4;
        rows.push_back(&row);
    }
    ui.Flush();
    ui.events.Layout();
    EXPECT_TRUE(Near(rows[0]->GetWorldRect(), {{10, 410}, {290, 480}}));
    EXPECT_TRUE(Near(rows[1]->GetWorldRect(), {{10, 335}, {290, 405}}));

    // The new ratio makes the first row 280 / 2 = 140 high, and the second must move down by 70 in
    // the same pass, to 265.
    rows[0]->gameObject().GetComponent<AspectRatioFitter>()->aspectRatio = 2;  // a tween step
    ui.events.Layout();
    EXPECT_TRUE(Near(rows[0]->GetWorldRect(), {{10, 340}, {290, 480}}));
    EXPECT_TRUE(Near(rows[1]->GetWorldRect(), {{10, 265}, {290, 335}}));
}

// Along the stacking axis the children's sizes are added up; across it the largest one counts. The
// sizes are read without running a layout pass first.
TEST(LayoutGroupTest, GroupSizesAddPaddingAndSpacing) {
    UITestScene ui;
    RectTransform& list = ui.AddBox("list", nullptr, {0, 0}, {300, 500});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // The first two values are the horizontal padding and the last two the vertical; four
    // different numbers make a mix-up of the axes show.
    group.padding = {1, 2, 3, 4};
    group.spacing = 5;
    group.childControlHeight = true;
    for (float h : {10.0f, 20.0f}) {
        auto& e = ui.AddBox("row", &list.gameObject(), {0, 0}, {0, 0})
                      .gameObject()
                      .AddComponent<LayoutElement>();
        e.minHeight = h / 2;
        e.preferredHeight = h;
        e.preferredWidth = h * 10;
    }
    const LayoutSizes v = group.Sizes(RectAxis::Vertical);
    // The minimums are 5 and 10, and two rows have one gap between them, so the sum is 7 + 5 + 15
    // = 27.
    EXPECT_FLOAT_EQ(v.min, 3 + 4 + 5 + 15);
    EXPECT_FLOAT_EQ(v.preferred, 3 + 4 + 5 + 30);
    const LayoutSizes h = group.Sizes(RectAxis::Horizontal);
    // The preferred widths are 100 and 200. The wider one wins and spacing does not apply across
    // the stack, so the result is 3 + 200 = 203.
    EXPECT_FLOAT_EQ(h.preferred, 1 + 2 + 200);
}

}  // namespace
}  // namespace engine
