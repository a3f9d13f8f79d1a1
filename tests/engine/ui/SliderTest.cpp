/*
 * Checks that a slider clamps and rounds its value, shows it through the anchors of its fill rect,
 * notifies listeners of changes and follows the pointer. The shared scene stretches the fill over
 * the whole slider with no size delta, so the fill's anchors are the filled fraction itself. A
 * table covers values and ranges, and single tests cover notification, range changes, direction
 * and input.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

// A 400 x 40 slider at (100, 100) whose fill area is its whole rect.
struct SliderScene {
    UITestScene ui;
    Image& back = ui.AddImage("slider", nullptr, {100, 100}, {400, 40});
    Slider& slider = back.gameObject().AddComponent<Slider>();
    RectTransform& area = ui.AddRect("area", &back.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& fill = ui.AddRect("fill", &area.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    std::vector<float> changes;

    SliderScene() {
        slider.fillRect = &fill;
        slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

struct ValueCase {
    float min, max;
    bool whole;
    float set;
    float value;
    // The filled fraction, (value - min) / (max - min): 15 in 10 to 20 gives 0.5.
    float fillEnd;
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << "set " << c.set << " in [" << c.min << ", " << c.max << "]"
         << (c.whole ? " whole" : "");
}

class SliderValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValues, ClampToTheRangeAndDriveTheFill) {
    const ValueCase& c = GetParam();
    SliderScene s;
    // The range and rounding are set before the value, since SetValue works against them.
    s.slider.minValue = c.min;
    s.slider.maxValue = c.max;
    s.slider.wholeNumbers = c.whole;
    s.slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.slider.value(), c.value);
    EXPECT_FLOAT_EQ(s.fill.anchorMax.x, c.fillEnd);
    EXPECT_FLOAT_EQ(s.fill.anchorMin.x, 0.0f);
}

// With whole numbers 2.6 rounds to 3, which fills 0.3. NaN compares false with everything and
// would slip through a plain clamp, yet must end at the minimum. The range 5 to 5 has no width to
// divide by, so its fill is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValues,
    ::testing::Values(ValueCase{0, 1, false, 0.25f, 0.25f, 0.25f}, ValueCase{0, 1, false, -3, 0, 0},
                      ValueCase{0, 1, false, 1.5f, 1, 1}, ValueCase{10, 20, false, 15, 15, 0.5f},
                      ValueCase{0, 10, true, 2.6f, 3, 0.3f}, ValueCase{0, 1, false, NAN, 0, 0},
                      ValueCase{5, 5, false, 7, 5, 0}));

TEST(SliderTest, TellsListenersOnlyOfChanges) {
    SliderScene s;
    s.slider.SetValue(0.5f);
    s.slider.SetValue(0.5f);
    s.slider.SetValue(2.0f);
    s.slider.SetValue(3.0f);  // still clamped to 1
    // Moves the fill but adds nothing to the recorded changes.
    s.slider.SetValueWithoutNotify(0.1f);
    EXPECT_EQ(s.changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(s.fill.anchorMax.x, 0.1f);
}

TEST(SliderTest, NarrowingTheRangeReclampsTheValueAndTheFill) {
    SliderScene s;
    s.slider.SetValue(0.8f);
    // No setter runs here, so value() itself must respect the new maximum. The fill is checked
    // after a layout pass, where 0.5 of 0.5 fills everything.
    s.slider.maxValue = 0.5f;
    EXPECT_FLOAT_EQ(s.slider.value(), 0.5f);
    s.ui.Flush();
    s.ui.events.Layout();
    EXPECT_FLOAT_EQ(s.fill.anchorMax.x, 1.0f);
}

TEST(SliderTest, ReversedDirectionFillsFromTheFarEnd) {
    SliderScene s;
    // A quarter counted from the top covers the anchors from 0.75 to 1.
    s.slider.direction = SliderDirection::TopToBottom;
    s.slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(s.fill.anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(s.fill.anchorMax.y, 1.0f);
}

TEST(SliderTest, PressingAndDraggingSetTheValueWhenInteractable) {
    SliderScene s;
    s.ui.Flush();
    // The slider starts at x 100 and is 400 wide, so (400 - 100) / 400 = 0.75.
    s.ui.events.PointerDown({400, 120});  // three quarters along
    EXPECT_FLOAT_EQ(s.slider.value(), 0.75f);
    s.ui.events.PointerMove({50, 120});  // past the start
    EXPECT_FLOAT_EQ(s.slider.value(), 0.0f);
    s.ui.events.PointerUp({50, 120});

    s.slider.interactable = false;
    // This press would give 0.25 if the slider still took input.
    s.ui.events.PointerDown({200, 120});
    EXPECT_FLOAT_EQ(s.slider.value(), 0.0f);
}

}  // namespace
}  // namespace engine
