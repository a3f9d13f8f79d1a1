/*
 * Checks a joystick whose pad appears under the finger and whose value is the drag from that
 * point, in pad radii. JoystickScene builds the area that takes the presses, the pad and its
 * handle; tests send pointer events to the scene and read the direction, the handle's offset and
 * whether the pad is shown. One pointer owns the stick from its press until release, reset or
 * deactivation of the area. An axis override, when set, takes precedence over the drag.
 */
#include "engine/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

// A full-screen play area with a 200 x 200 pad (radius 100 units) and a handle at its centre.
struct JoystickScene {
    // The references below are initialised from ui and from one another, so the declaration order
    // matters: area before stick and pad, and pad before handle.
    UITestScene ui;
    Image& area;
    FloatingJoystick& stick;
    RectTransform& pad;
    RectTransform& handle;
    int presses = 0;

    explicit JoystickScene(glm::vec2 screen = {1080, 1920})
        : ui(screen),
          area(ui.AddImage("area", nullptr, {0, 0}, {1080, 1920})),
          stick(area.gameObject().AddComponent<FloatingJoystick>()),
          pad(ui.AddRect("pad", &area.gameObject(), {0, 0}, {0, 0}, {0, 0}, {200, 200})),
          handle(ui.AddRect("handle", &pad.gameObject(), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0},
                            {60, 60})) {
        // The pad and handle are drawn over the area. As raycast targets they could take the
        // pointer that is meant for the stick below them.
        pad.gameObject().AddComponent<Image>().raycastTarget = false;
        handle.gameObject().AddComponent<Image>().raycastTarget = false;
        stick.background = &pad;
        stick.handle = &handle;
        stick.onPointerDown.AddListener([this] { ++presses; });
        ui.Flush();
    }
};

// The pad is centred on the press, so the drag starts at zero wherever the finger lands.
TEST(FloatingJoystickTest, ThePadAppearsWhereThePointerGoesDown) {
    JoystickScene j;
    EXPECT_FALSE(j.pad.gameObject().activeSelf()) << "hidden until pressed";
    j.ui.events.PointerDown({300, 400});
    EXPECT_TRUE(j.pad.gameObject().activeSelf());
    EXPECT_TRUE(Near(j.pad.GetScreenRect().center(), {300, 400}));
    EXPECT_EQ(j.presses, 1);
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0}));
}

struct DragCase {
    const char* name;
    glm::vec2 to;  // pixels; the press is at (300, 400) on a full-size screen
    float deadZone;
    glm::vec2 direction;
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class JoystickDrag : public ::testing::TestWithParam<DragCase> {};

// The direction is the drag divided by the radius of 100, cut to length 1. Moving to (350, 400)
// gives 50 / 100 = 0.5, and (-700, -600) is (-1000, -1000) away, which becomes -0.7071 on both
// axes.
TEST_P(JoystickDrag, GivesTheDirectionInPadRadii) {
    const DragCase& c = GetParam();
    JoystickScene j;
    j.stick.deadZone = c.deadZone;
    j.stick.handleRange = 0.5f;
    j.ui.events.PointerDown({300, 400});
    j.ui.events.PointerMove(c.to);
    EXPECT_TRUE(Near(j.stick.Direction(), c.direction));
    EXPECT_FLOAT_EQ(j.stick.Horizontal(), c.direction.x);
    EXPECT_FLOAT_EQ(j.stick.Vertical(), c.direction.y);
    EXPECT_LE(glm::length(j.stick.Direction()), 1.0f + 1e-6f);
    // The handle is anchored at the pad's centre and travels direction * radius * handleRange, so
    // a full push moves it 50 units.
    EXPECT_TRUE(Near(j.handle.anchoredPosition, c.direction * 100.0f * 0.5f));
}

// The dead zone cuts off small drags but does not rescale the rest. With 0.2, a drag of 10 gives
// 0.1 and reads as zero, while a drag of 30 stays 0.3 instead of becoming (0.3 - 0.2) / 0.8 =
// 0.125.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDrag,
    ::testing::Values(DragCase{"HalfRight", {350, 400}, 0, {0.5f, 0}},
                      DragCase{"HalfDown", {300, 350}, 0, {0, -0.5f}},
                      DragCase{"FarUpClampsToOne", {300, 1400}, 0, {0, 1}},
                      DragCase{
                          "FarDiagonalHasLengthOne", {-700, -600}, 0, {-0.70710678f, -0.70710678f}},
                      DragCase{"InsideTheDeadZoneIsZero", {310, 400}, 0.2f, {0, 0}},
                      DragCase{"PastTheDeadZoneCounts", {330, 400}, 0.2f, {0.3f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// At scale 0.5 the radius is 50 pixels on screen. Dividing raw pixels by 100 would wrongly give
// 0.25.
TEST(FloatingJoystickTest, RadiusIsMeasuredInPadUnitsOnAScaledScreen) {
    JoystickScene j({540, 960});
    j.ui.events.PointerDown({100, 100});
    j.ui.events.PointerMove({125, 100});  // 25 px = 50 units = half the radius
    EXPECT_TRUE(Near(j.stick.Direction(), {0.5f, 0}));
}

TEST(FloatingJoystickTest, ReleaseAndResetHideThePadAndZeroTheValues) {
    JoystickScene j;
    j.ui.events.PointerDown({300, 400});
    // The release comes 80 pixels from the press, and that last position must not remain as a
    // value.
    j.ui.events.PointerUp({380, 400});
    EXPECT_FALSE(j.pad.gameObject().activeSelf());
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0}));
    EXPECT_TRUE(Near(j.handle.anchoredPosition, {0, 0}));

    j.ui.events.PointerDown({300, 400});
    j.ui.events.PointerMove({380, 400});
    j.stick.Reset();
    EXPECT_FALSE(j.pad.gameObject().activeSelf());
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0}));
    // The finger is still down after the reset, but its moves are ignored. It takes a new press to
    // steer again.
    j.ui.events.PointerMove({300, 480});
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0})) << "a reset press steers no more";
    j.ui.events.PointerUp({300, 480});

    j.ui.events.PointerDown({300, 400});
    j.ui.events.PointerMove({380, 400});
    j.area.gameObject().SetActive(false);  // the HUD hides
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0}));
}

// The second finger gets no press event, cannot steer and, when lifted, does not hide the pad that
// the first one holds.
TEST(FloatingJoystickTest, OneFingerSteersAtATime) {
    JoystickScene j;
    j.ui.events.PointerDown({300, 400}, 0);
    j.ui.events.PointerDown({800, 800}, 1);
    EXPECT_EQ(j.presses, 1);
    j.ui.events.PointerMove({900, 800}, 1);
    EXPECT_TRUE(Near(j.stick.Direction(), {0, 0}));
    j.ui.events.PointerUp({900, 800}, 1);
    EXPECT_TRUE(j.pad.gameObject().activeSelf()) << "the steering finger is still down";
}

// An override is cut to length 1 like a drag: (3, 0) reads as (1, 0) and (1, 1) as 0.7071 on both
// axes. The drag made while it is set is still tracked, so clearing it reveals -50 / 100 = -0.5 at
// once.
TEST(FloatingJoystickTest, AnOverrideSpeaksForTheKeyboardWhileNotZero) {
    JoystickScene j;
    j.stick.SetAxisOverride({3, 0});
    EXPECT_TRUE(Near(j.stick.Direction(), {1, 0}));
    j.stick.SetAxisOverride({1, 1});
    EXPECT_TRUE(Near(j.stick.Direction(), {0.70710678f, 0.70710678f}));

    j.ui.events.PointerDown({300, 400});
    j.ui.events.PointerMove({300, 350});
    EXPECT_TRUE(Near(j.stick.Direction(), {0.70710678f, 0.70710678f}));
    j.stick.SetAxisOverride({0, 0});
    EXPECT_TRUE(Near(j.stick.Direction(), {0, -0.5f}));
    j.stick.SetAxisOverride({NAN, 1});
    EXPECT_TRUE(Near(j.stick.Direction(), {0, -0.5f})) << "garbage reads as no override";
}

}  // namespace
}  // namespace engine
