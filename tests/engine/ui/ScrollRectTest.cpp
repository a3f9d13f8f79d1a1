/*
 * Checks how a vertical ScrollRect places its content, reacts to pointer and wheel input, and
 * keeps the content over the view. ListScene builds the hierarchy; tests move the content through
 * the ScrollRect or through ui.events and read back its world rect. The content is 1000 tall in a
 * 400 view, so 600 units are hidden, and many expected numbers are fractions of that. Tests that
 * send pointer or wheel events call Flush first, after building their objects. The last test runs
 * the clamp over several parent, turn and scale arrangements.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::UITestScene;

// A 400 x 400 viewport at (100, 100) over a 400 x 1000 list anchored to its top.
struct ListScene {
    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    UITestScene ui;
    Image& frame = ui.AddImage("scroll", nullptr, {100, 100}, {400, 400});
    ScrollRect& scroll = frame.gameObject().AddComponent<ScrollRect>();
    RectTransform& viewport =
        ui.AddRect("viewport", &frame.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& content =
        ui.AddRect("content", &viewport.gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0, 1});
    std::vector<glm::vec2> changes;

    ListScene() {
        viewport.gameObject().AddComponent<RectMask>();
        scroll.content = &content;
        scroll.viewport = &viewport;
        scroll.horizontal = false;
        // The listener holds `this`, so a ListScene has to stay where it was constructed and must
        // not be copied or moved.
        scroll.onValueChanged.AddListener([this](glm::vec2 v) { changes.push_back(v); });
    }
    // The view spans y 100 to 500, so 500 here means scrolled to the top and larger values mean
    // scrolled down.
    float contentTop() const { return content.GetWorldRect().max.y; }
};

TEST(ScrollRectTest, NormalizedPositionRunsFromBottomZeroToTopOne) {
    ListScene s;
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1.0f);

    s.scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(s.content.GetWorldRect().min.y, 100.0f) << "bottom edges meet";
    s.scroll.SetVerticalNormalizedPosition(0.5f);
    // Half of the hidden 600 units lies above the view, which puts the content's top at 800.
    EXPECT_FLOAT_EQ(s.contentTop(), 500.0f + 300.0f);
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.5f);
    // One change for each of the two positions set; reading the position reports nothing.
    ASSERT_EQ(s.changes.size(), 2u);
    EXPECT_FLOAT_EQ(s.changes.back().y, 0.5f);
}

TEST(ScrollRectTest, SettingBeyondTheEndsClamps) {
    ListScene s;
    s.scroll.SetVerticalNormalizedPosition(-2.0f);
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.0f);
    s.scroll.SetNormalizedPosition({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(s.contentTop(), 500.0f);
}

TEST(ScrollRectTest, DraggingMovesTheContentWithinTheClamp) {
    ListScene s;
    s.ui.Flush();
    s.ui.events.PointerDown({300, 200});
    s.ui.events.PointerMove({300, 350});
    s.ui.events.PointerMove({300, 500});  // 300 px up: half of the 600 hidden
    EXPECT_TRUE(s.scroll.IsDragging());
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.5f);
    // Pulling up drives the position down to 0 and pulling down drives it back to 1. The drag goes
    // on with the pointer far outside the view, and only the clamp stops the content.
    s.ui.events.PointerMove({300, 5000});
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.0f);
    s.ui.events.PointerMove({300, -5000});
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1.0f);
    s.ui.events.PointerUp({300, -5000});
    EXPECT_FALSE(s.scroll.IsDragging());
}

TEST(ScrollRectTest, DragsAreInPixelsOnAScaledCanvas) {
    ListScene s;
    // A canvas unit is now half a pixel, so the press at (150, 100) lands on (300, 200) in canvas
    // units, inside the view.
    s.ui.canvas.screenSize = {540, 960};
    s.ui.Flush();
    s.ui.events.PointerDown({150, 100});
    s.ui.events.PointerMove({150, 250});  // 150 px = 300 canvas units
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 0.5f);
}

TEST(ScrollRectTest, ATapOnARowClicksButADragScrollsInstead) {
    ListScene s;
    // The content's bottom is at 500 - 1000 = -500, so the row covers y 400 to 500 and the pointer
    // at 450 hits it.
    Image& rowImage = s.ui.AddImage("row", &s.content.gameObject(), {0, 900}, {400, 100});
    auto& row = rowImage.gameObject().AddComponent<Button>();
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });
    s.ui.Flush();

    s.ui.events.Click({300, 450});
    EXPECT_EQ(clicks, 1);

    s.ui.events.PointerDown({300, 450});
    // The content follows the pointer upwards, so the row is still under it on release; it is the
    // drag that cancels the click, not leaving the button.
    s.ui.events.PointerMove({300, 470});
    s.ui.events.PointerUp({300, 470});
    EXPECT_EQ(clicks, 1) << "moving past the drag threshold cancels the click";
    EXPECT_LT(s.scroll.verticalNormalizedPosition(), 1.0f);
}

TEST(ScrollRectTest, ContentNoTallerThanTheViewportIsPinnedToTheTop) {
    ListScene s;
    // Shorter than the 400 view, so nothing is hidden: the position reads 1 and setting it to 0
    // has no effect.
    s.content.sizeDelta.y = 300;
    s.content.anchoredPosition.y = -50;
    s.scroll.ClampContent();
    EXPECT_FLOAT_EQ(s.contentTop(), 500.0f);
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), 1.0f);
    s.scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(s.contentTop(), 500.0f);
}

TEST(ScrollRectTest, TheLayoutPassClampsContentThatShrank) {
    ListScene s;
    auto& list = s.content.gameObject().AddComponent<VerticalLayoutGroup>();
    list.childControlHeight = true;
    list.childForceExpandHeight = false;
    s.content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 10; ++i) {
        GameObject& row = s.ui.AddBox("row", &s.content.gameObject(), {0, 0}, {0, 0}).gameObject();
        row.AddComponent<LayoutElement>().preferredHeight = 100;
        rows.push_back(&row);
    }
    s.ui.Flush();
    s.ui.events.Layout();
    EXPECT_FLOAT_EQ(s.content.rect().height(), 1000.0f);
    s.scroll.SetVerticalNormalizedPosition(0.0f);

    // Half the rows go while the list is at its bottom, spanning y 100 to 1100. If the top stayed
    // at 1100, the 500 left would end at y 600, above the view, so the layout pass has to pull the
    // content back down.
    for (int i = 5; i < 10; ++i)
        rows[i]->SetActive(false);
    s.ui.events.Layout();
    EXPECT_FLOAT_EQ(s.content.rect().height(), 500.0f);
    EXPECT_FLOAT_EQ(s.content.GetWorldRect().min.y, 100.0f) << "the bottom stays covered";
}

TEST(ScrollRectTest, TheWheelScrollsTowardsTheTopWhenTurnedAway) {
    ListScene s;
    s.ui.Flush();
    // Starts at the bottom to leave room for moving up; at the top the clamp would hide the
    // movement.
    s.scroll.SetVerticalNormalizedPosition(0.0f);
    s.ui.events.Scroll({300, 300}, {0, 1});
    // One unit of wheel moves the content by scrollSensitivity out of the 600 hidden units.
    EXPECT_FLOAT_EQ(s.scroll.verticalNormalizedPosition(), s.scroll.scrollSensitivity / 600.0f);
}

// Where the content sits under the view: the clamp finds the content's rect from the view's when
// the view is its parent, and by itself otherwise; either way the content ends up covering the
// view (or pinned to its top when shorter), turned and scaled views too.
struct ClampCase {
    const char* name;
    bool underHolder;   // content under a plain object between it and the view
    bool ownViewport;   // the view is the scroll object's own rect, not a child viewport
    float turnDegrees;  // the view's turn about z
    float scale;        // the view's scale
    float contentHeight;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes.
void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class ClampWherever : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampWherever, TheContentCoversTheView) {
    const ClampCase& c = GetParam();
    ListScene s;
    RectTransform* view = &s.viewport;
    if (c.ownViewport) {
        // Without a viewport the scroll object's own rect is the view, so the content is moved
        // directly under it.
        s.scroll.viewport = nullptr;
        view = s.frame.gameObject().GetComponent<RectTransform>();
        s.content.gameObject().SetParent(&view->gameObject());
    }
    if (c.underHolder) {
        // Uses whichever view was chosen above, so this step has to follow that choice.
        GameObject& holder = s.ui.scene.CreateObject("holder", &view->gameObject());
        s.content.gameObject().SetParent(&holder);
    }
    view->gameObject().transform.SetLocalEulerAngles({0, 0, c.turnDegrees});
    view->gameObject().transform.SetLocalScale({c.scale, c.scale, 1});
    s.content.sizeDelta.y = c.contentHeight;
    s.content.anchoredPosition.y = 137;  // pulled down past the top
    s.scroll.ClampContent();
    const Rect w = view->GetWorldRect();
    const Rect r = s.content.GetWorldRect();
    // The content inherits the view's scale, so its height is scaled before the two are compared
    // in world units: 1000 at 0.5 is 500 against a view of 200, while 200 at scale 1 fits in 400
    // and is pinned. The small margin absorbs rounding.
    if (c.contentHeight * c.scale <= w.height() + 1e-3f) {
        EXPECT_NEAR(r.max.y, w.max.y, 1e-2f);
    } else {
        EXPECT_LE(r.min.y, w.min.y + 1e-2f);
        EXPECT_GE(r.max.y, w.max.y - 1e-2f);
    }
    // Clamped content stays put when clamped again.
    const glm::vec2 at = s.content.anchoredPosition;
    s.scroll.ClampContent();
    EXPECT_TRUE(Near(s.content.anchoredPosition, at));
}

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Views, ClampWherever,
    ::testing::Values(ClampCase{"ChildOfViewport", false, false, 0, 1, 1000},
                      ClampCase{"ChildOfScaledViewport", false, false, 0, 0.5f, 1000},
                      ClampCase{"ChildOfOwnRect", false, true, 0, 1, 1000},
                      ClampCase{"ShortChildOfOwnRect", false, true, 0, 1, 200},
                      ClampCase{"UnderAHolder", true, false, 0, 1.5f, 1000},
                      ClampCase{"ChildOfTurnedViewport", false, false, 180, 1, 1000}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
