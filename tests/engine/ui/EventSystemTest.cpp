/*
 * Checks how pointer events find their target and how the draw list is built. Both walk the same
 * scene of canvases, graphics, groups and masks, in opposite senses: what is drawn last is hit
 * first. A press or release is sent to the event system, which raycasts for the topmost graphic
 * and lets a handler on it or on a parent respond. The tests then read click counts, pressed
 * states or draw items. Objects are built and flushed before the first event, while later changes
 * to components are expected to count without a new flush.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

// Two buttons over the same spot; "top" is created later, so it is drawn over "bottom".
struct TwoButtons {
    // Declared first because the initialisers below create their objects through it, and members
    // are initialised in declaration order.
    UITestScene ui;
    Image& bottomImage = ui.AddImage("bottom", nullptr, {100, 100}, {200, 200});
    Button& bottom = bottomImage.gameObject().AddComponent<Button>();
    Image& topImage = ui.AddImage("top", nullptr, {150, 150}, {200, 200});
    Button& top = topImage.gameObject().AddComponent<Button>();
    int bottomClicks = 0;
    int topClicks = 0;

    TwoButtons() {
        // The listeners capture this, so a TwoButtons must stay where it was built; a copy or move
        // would leave them counting in the old object.
        bottom.onClick.AddListener([this] { ++bottomClicks; });
        top.onClick.AddListener([this] { ++topClicks; });
    }
};

struct OverlapCase {
    const char* name;
    std::function<void(TwoButtons&)> change;  // applied to the fixture before the tap
    int bottomClicks;
    int topClicks;
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

// Bottom covers (100, 100)-(300, 300) and top covers (150, 150)-(350, 350), so the tap at (200,
// 200) lies on both.
class OverlappingButtons : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingButtons, TheTopmostTakerGetsTheTap) {
    const OverlapCase& c = GetParam();
    TwoButtons b;
    b.ui.Flush();
    // The change runs after the flush, so it acts on a scene that is already live, as it would
    // during play.
    c.change(b);
    b.ui.events.Click({200, 200});
    EXPECT_EQ(b.bottomClicks, c.bottomClicks);
    EXPECT_EQ(b.topClicks, c.topClicks);
}

// The expected pair tells passing through from blocking: 1, 0 means the tap reached the lower
// button, while 0, 0 means the upper one took it and did nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingButtons,
    ::testing::Values(
        OverlapCase{"TopWins", [](TwoButtons&) {}, 0, 1},
        OverlapCase{"InactiveTopIsSkipped",
                    [](TwoButtons& b) { b.top.gameObject().SetActive(false); }, 1, 0},
        OverlapCase{"DisabledTopImageIsSkipped",
                    [](TwoButtons& b) { b.topImage.SetEnabled(false); }, 1, 0},
        OverlapCase{"NoRaycastTargetPassesThrough",
                    [](TwoButtons& b) { b.topImage.raycastTarget = false; }, 1, 0},
        OverlapCase{"GroupNotBlockingPassesThrough",
                    [](TwoButtons& b) {
                        // The group sits on the button itself, so it governs the button's own
                        // graphic as well as anything below it.
                        b.top.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                    },
                    1, 0},
        // A switched-off control still covers what lies under it; it just does nothing.
        OverlapCase{"NonInteractableTopBlocksButDoesNotClick",
                    [](TwoButtons& b) { b.top.interactable = false; }, 0, 0},
        OverlapCase{"NonInteractableGroupBlocksButDoesNotClick",
                    [](TwoButtons& b) {
                        b.top.gameObject().AddComponent<CanvasGroup>().interactable = false;
                    },
                    0, 0},
        OverlapCase{"HigherSortingOrderCanvasWins",
                    [](TwoButtons& b) {
                        // Bottom moves under a canvas that sorts above the scene's own, so it now
                        // beats top although it was created earlier. The overlay is made after the
                        // test's flush and therefore needs a flush of its own.
                        GameObject& overlay = b.ui.scene.CreateObject("overlay");
                        overlay.AddComponent<RectTransform>();
                        overlay.AddComponent<Canvas>().sortingOrder = 1;
                        b.bottom.gameObject().SetParent(&overlay);
                        b.ui.Flush();
                    },
                    1, 0},
        OverlapCase{
            "TapBesideTheTopHitsTheBottom",
            [](TwoButtons& b) {
                b.top.gameObject().GetComponent<RectTransform>()->anchoredPosition = {500, 500};
            },
            1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Top is hidden, leaving bottom at (100, 100)-(300, 300): (120, 120) and (130, 130) are on it and
// (900, 900) is off it. Each half of a click is tried alone before the full gesture.
TEST(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    TwoButtons b;
    b.top.gameObject().SetActive(false);
    b.ui.Flush();
    EventSystem& ev = b.ui.events;

    ev.PointerDown({120, 120});
    ev.PointerUp({900, 900});
    EXPECT_EQ(b.bottomClicks, 0) << "released outside";

    ev.PointerDown({900, 900});
    ev.PointerUp({120, 120});
    EXPECT_EQ(b.bottomClicks, 0) << "pressed outside";

    ev.PointerDown({120, 120});
    EXPECT_TRUE(b.bottom.IsPressed());
    EXPECT_EQ(b.bottomClicks, 0) << "a button clicks on release";
    // The press stays tied to the button while the pointer is away; where the release lands
    // decides the click.
    ev.PointerMove({900, 900});
    ev.PointerMove({130, 130});
    ev.PointerUp({130, 130});
    EXPECT_EQ(b.bottomClicks, 1) << "leaving and coming back still clicks";
    EXPECT_FALSE(b.bottom.IsPressed());
}

// The label covers the whole button and is drawn over it, so the raycast returns the label. It has
// no click handler of its own, and the tap has to climb to the button on its parent.
TEST(EventSystemTest, AButtonsLabelPassesTheTapToTheButton) {
    UITestScene ui;
    Image& image = ui.AddImage("button", nullptr, {0, 0}, {300, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    auto& label = ui.AddBox("label", &image.gameObject(), {0, 0}, {300, 100})
                      .gameObject()
                      .AddComponent<Text>();
    label.text = "Play";
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.Flush();

    EXPECT_EQ(ui.events.Raycast({50, 50}), &label);
    ui.events.Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, PointerDownTriggerFiresOnPressNotOnRelease) {
    UITestScene ui;
    Image& area = ui.AddImage("area", nullptr, {0, 0}, {1080, 1920});
    auto& trigger = area.gameObject().AddComponent<PointerDownTrigger>();
    int downs = 0;
    int ups = 0;
    glm::vec2 pressedAt{-1.0f};
    // This listener takes the event data, while the one for release below takes no arguments; the
    // events accept both forms.
    trigger.onPointerDown.AddListener([&](const PointerEventData& e) {
        ++downs;
        pressedAt = e.position;
    });
    trigger.onPointerUp.AddListener([&] { ++ups; });
    ui.Flush();

    ui.events.PointerDown({300, 700});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(Near(pressedAt, {300, 700}));
    ui.events.PointerUp({300, 700});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Removing the listeners must silence the trigger while the object stays active and can still
    // be hit, so the count stays at 1.
    trigger.RemoveAllListeners();
    ui.events.Click({300, 700});
    EXPECT_EQ(downs, 1);
}

// The press handler deactivates the parent of the object being pressed. The release that follows
// must not be delivered to the hidden trigger, yet the event system still has to forget the
// pointer, or it would report it as held down.
TEST(EventSystemTest, AHandlerThatHidesItsPanelOnPressGetsNoRelease) {
    UITestScene ui;
    GameObject& panel = ui.AddBox("panel", nullptr, {0, 0}, {1080, 1920}).gameObject();
    Image& area = ui.AddImage("area", &panel, {0, 0}, {1080, 1920});
    auto& trigger = area.gameObject().AddComponent<PointerDownTrigger>();
    int ups = 0;
    trigger.onPointerDown.AddListener([&] { panel.SetActive(false); });
    trigger.onPointerUp.AddListener([&] { ++ups; });
    ui.Flush();

    ui.events.Click({10, 10});
    EXPECT_EQ(ups, 0);
    EXPECT_FALSE(ui.events.IsPointerDown());
}

TEST(EventSystemTest, MasksClipHitsAndDrawing) {
    UITestScene ui;
    RectTransform& view = ui.AddBox("view", nullptr, {0, 0}, {100, 100});
    view.gameObject().AddComponent<RectMask>();
    // The image spans x 50 to 150 and the mask x 0 to 100. So x = 75 lies in both, while x = 125
    // is on the image but cut off by the mask.
    Image& inside = ui.AddImage("inside", &view.gameObject(), {50, 0}, {100, 100});
    ui.Flush();

    EXPECT_EQ(ui.events.Raycast({75, 50}), &inside);
    EXPECT_EQ(ui.events.Raycast({125, 50}), nullptr) << "the part outside the mask is not there";
    // The view has no graphic of its own, so the list holds one item. The item carries the mask's
    // rect as its clip.
    const auto& list = ui.events.BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_TRUE(Near(list[0].clip, {{0, 0}, {100, 100}}));
}

// The canvas with order -1 is drawn first although it was created last. Within a canvas a parent
// comes before its children, and siblings follow in the order they were added.
TEST(EventSystemTest, DrawListFollowsCanvasOrderThenHierarchyWithTintsAndAlpha) {
    UITestScene ui({540, 960});
    GameObject& panel = ui.AddBox("panel", nullptr, {0, 0}, {400, 400}).gameObject();
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& back = panel.AddComponent<Image>();
    Image& pressed = ui.AddImage("pressed", &panel, {0, 0}, {100, 100});
    auto& pressedButton = pressed.gameObject().AddComponent<Button>();
    Image& disabled = ui.AddImage("disabled", &panel, {200, 0}, {100, 100});
    auto& disabledButton = disabled.gameObject().AddComponent<Button>();
    disabledButton.interactable = false;

    GameObject& overlayRoot = ui.scene.CreateObject("overlay");
    overlayRoot.AddComponent<RectTransform>();
    overlayRoot.AddComponent<Canvas>().sortingOrder = -1;
    Image& under = overlayRoot.AddComponent<Image>();
    ui.Flush();
    ui.events.SetScreenSize({540, 960});

    ui.events.PointerDown({25, 25});  // 50 canvas units: on the pressed button
    const auto& list = ui.events.BuildDrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].graphic, &under);
    EXPECT_EQ(list[1].graphic, &back);
    EXPECT_EQ(list[2].graphic, &pressed);
    EXPECT_EQ(list[3].graphic, &disabled);

    // The panel's group alpha of 0.5 multiplies into its own image and into its children, on top
    // of a button's state tint. The disabled button therefore ends at its disabled alpha times
    // 0.5.
    EXPECT_FLOAT_EQ(list[1].color.w, 0.5f);
    EXPECT_FLOAT_EQ(list[2].color.x, pressedButton.pressedColor.x);
    EXPECT_FLOAT_EQ(list[3].color.w, disabledButton.disabledColor.w * 0.5f);
    // The button covers (200, 0)-(300, 100) in canvas units, which at scale 0.5 becomes (100,
    // 0)-(150, 50) in pixels.
    EXPECT_TRUE(Near(list[3].rect, {{100, 0}, {150, 50}})) << "pixels on a half-size screen";
    EXPECT_FLOAT_EQ(list[3].pixelScale, 0.5f);
}

// The badge starts as a bare rect, which neither draws nor takes hits. No flush follows the added
// components, so a list of graphics cached at flush time would fail here.
TEST(EventSystemTest, ComponentsAddedLaterTakePartAtOnce) {
    UITestScene ui;
    RectTransform& badge = ui.AddBox("badge", nullptr, {0, 0}, {100, 100});
    ui.Flush();
    EXPECT_TRUE(ui.events.BuildDrawList().empty());
    EXPECT_EQ(ui.events.Raycast({50, 50}), nullptr);

    Image& image = badge.gameObject().AddComponent<Image>();
    auto& button = badge.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ASSERT_EQ(ui.events.BuildDrawList().size(), 1u);
    EXPECT_EQ(ui.events.Raycast({50, 50}), &image);
    ui.events.Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

// Pointer 1 presses and releases on top while pointer 0 still holds bottom. The click on one must
// not end or complete the press on the other.
TEST(EventSystemTest, PointersAreTrackedApart) {
    TwoButtons b;
    b.top.gameObject().GetComponent<RectTransform>()->anchoredPosition = {600, 600};
    b.ui.Flush();
    EventSystem& ev = b.ui.events;

    ev.PointerDown({120, 120}, 0);
    ev.PointerDown({700, 700}, 1);
    ev.PointerUp({700, 700}, 1);
    EXPECT_EQ(b.topClicks, 1);
    EXPECT_TRUE(b.bottom.IsPressed());
    // Cancelling clears the pressed state without going through a release, so no click is raised
    // even though the pointer is still over the button.
    ev.CancelAll();
    EXPECT_FALSE(b.bottom.IsPressed());
    EXPECT_EQ(b.bottomClicks, 0) << "a cancelled press never clicks";
}

}  // namespace
}  // namespace engine
