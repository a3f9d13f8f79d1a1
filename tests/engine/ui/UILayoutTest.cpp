#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

// A small screen of every kind of step: a scroll view over a fitted list of rows (some with their
// own fitters and labels), a bar of items, a slider, an aspect-fitted picture, plain boxes with
// nothing to lay out (some holding a step deep down), an object without a rect, and a nested
// canvas. The same calls make the same tree, so two of them can be compared field by field.
struct Screen {
    UITestScene ui;
    std::vector<RectTransform*> rects;  // every rect, the main canvas's root first
    std::vector<GameObject*> movable;   // objects that can move anywhere without making a cycle
    std::vector<Text*> labels;
    Slider* slider = nullptr;
    LayoutElement* rowElement = nullptr;

    Screen() : ui({720.0f, 1280.0f}) {
        rects.push_back(ui.root.GetComponent<RectTransform>());
        RectTransform& view = Add("view", nullptr, {0, 0.5f}, {1, 1}, {0, 0}, {-40, -40});
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        RectTransform& content =
            Add("content", &view.gameObject(), {0, 1}, {1, 1}, {0, -30}, {0, 200}, {0.5f, 1});
        scroll.content = &content;
        auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
        list.padding = {8, 8, 6, 6};
        list.spacing = 4;
        content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 4; ++i) {
            RectTransform& row =
                Add("row", &content.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 60});
            auto& e = row.gameObject().AddComponent<LayoutElement>();
            e.preferredHeight = 50.0f + 10.0f * static_cast<float>(i);
            if (i == 0) rowElement = &e;
            if (i % 2 == 1) {
                auto& bar = row.gameObject().AddComponent<HorizontalLayoutGroup>();
                bar.spacing = 3;
                for (int j = 0; j < 2; ++j) {
                    RectTransform& item = Add("item", &row.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0, 0}, {30, 30});
                    item.gameObject().AddComponent<LayoutElement>().preferredWidth = 40;
                    movable.push_back(&item.gameObject());
                }
            }
            RectTransform& label =
                Add("label", &row.gameObject(), {0, 0}, {1, 1}, {0, 0}, {-10, -10});
            auto& e2 = label.gameObject().AddComponent<LayoutElement>();
            e2.ignoreLayout = true;
            labels.push_back(&label.gameObject().AddComponent<Text>());
        }

        RectTransform& track = Add("track", nullptr, {0.1f, 0.1f}, {0.9f, 0.1f}, {0, 20}, {0, 30});
        slider = &track.gameObject().AddComponent<Slider>();
        RectTransform& fill = Add("fill", &track.gameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
        slider->fillRect = &fill;
        slider->SetValueWithoutNotify(0.25f);

        RectTransform& frame = Add("frame", nullptr, {0.2f, 0.2f}, {0.8f, 0.45f}, {0, 0}, {0, 0});
        RectTransform& picture =
            Add("picture", &frame.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
        auto& aspect = picture.gameObject().AddComponent<AspectRatioFitter>();
        aspect.aspectMode = AspectMode::FitInParent;
        aspect.aspectRatio = 1.5f;

        // Plain boxes, one holding a fitted box two levels down under an object without a rect.
        RectTransform& plain = Add("plain", nullptr, {0, 0}, {0, 0}, {10, 10}, {200, 100});
        RectTransform& plainChild =
            Add("plainChild", &plain.gameObject(), {0, 0}, {1, 1}, {0, 0}, {-4, -4});
        movable.push_back(&plainChild.gameObject());
        GameObject& bare = ui.scene.CreateObject("bare", &plain.gameObject());
        RectTransform& deep = Add("deep", &bare, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 4}, {20, 20});
        auto& deepBar = deep.gameObject().AddComponent<HorizontalLayoutGroup>();
        deepBar.padding = {2, 2, 2, 2};
        deep.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
        movable.push_back(&deep.gameObject());
        RectTransform& deepItem =
            Add("deepItem", &deep.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12, 12});
        deepItem.gameObject().AddComponent<LayoutElement>().preferredWidth = 25;

        // A nested canvas: a root of its own, which the main canvas's pass leaves alone.
        GameObject& overlay = ui.scene.CreateObject("overlay", &ui.root);
        overlay.AddComponent<RectTransform>();
        overlay.AddComponent<Canvas>();
        RectTransform& overlayList = Add("overlayList", &overlay, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        overlayList.gameObject().AddComponent<VerticalLayoutGroup>();
        Add("overlayRow", &overlayList.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        ui.Flush();
    }

    RectTransform& Add(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                       glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta,
                       glm::vec2 pivot = glm::vec2(0.5f)) {
        RectTransform& rt =
            ui.AddRect(name, parent, anchorMin, anchorMax, position, sizeDelta, pivot);
        rects.push_back(&rt);
        return rt;
    }
};

bool SameBits(glm::vec2 a, glm::vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult SameLayout(const Screen& a, const Screen& b) {
    if (a.rects.size() != b.rects.size()) return ::testing::AssertionFailure() << "other trees";
    for (std::size_t i = 0; i < a.rects.size(); ++i) {
        const RectTransform& x = *a.rects[i];
        const RectTransform& y = *b.rects[i];
        const Rect wx = x.GetWorldRect();
        const Rect wy = y.GetWorldRect();
        if (!SameBits(x.anchorMin, y.anchorMin) || !SameBits(x.anchorMax, y.anchorMax) ||
            !SameBits(x.anchoredPosition, y.anchoredPosition) ||
            !SameBits(x.sizeDelta, y.sizeDelta) || !SameBits(wx.min, wy.min) ||
            !SameBits(wx.max, wy.max)) {
            return ::testing::AssertionFailure()
                   << x.gameObject().name << " (rect " << i << ") is at " << testing::Show(wx.min)
                   << "-" << testing::Show(wx.max) << ", laid out afresh at "
                   << testing::Show(wy.min) << "-" << testing::Show(wy.max);
        }
    }
    return ::testing::AssertionSuccess();
}

// What a frame may do to a screen between two layout passes.
enum class Change {
    Resize,        // a rect's size, as a tween would
    Reanchor,      // a rect's anchors
    Toggle,        // an object deactivated or activated again
    Reparent,      // a leaf-ish object moved under another rect
    AddFitter,     // a fitter added to an object that had nothing to lay out
    NewChild,      // a new row under a group
    PreferSize,    // a layout element asks for another height
    SetText,       // a label's text
    SlideValue,    // the slider's value
    ResizeScreen,  // the window
};

struct ChangeCase {
    const char* name;
    std::vector<Change> changes;  // drawn from at random, 60 times
};
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

void Apply(Screen& s, Change change, uint32_t pick) {
    GameObject& root = s.ui.root;
    RectTransform& rect = *s.rects[1 + pick % (s.rects.size() - 1)];  // not the root
    const float amount = static_cast<float>(pick % 97) * 1.5f - 40.0f;
    switch (change) {
        case Change::Resize:
            rect.sizeDelta += glm::vec2(amount, -0.5f * amount);
            return;
        case Change::Reanchor:
            rect.anchorMin = glm::vec2(static_cast<float>(pick % 5) * 0.1f);
            rect.anchorMax = rect.anchorMin + glm::vec2(static_cast<float>(pick % 3) * 0.2f);
            return;
        case Change::Toggle:
            rect.gameObject().SetActive(!rect.gameObject().activeSelf());
            return;
        case Change::Reparent: {
            GameObject& moved = *s.movable[pick % s.movable.size()];
            GameObject* to = &s.rects[(pick / 7) % s.rects.size()]->gameObject();
            for (GameObject* o = to; o; o = o->parent()) {
                if (o == &moved) to = &root;  // never under itself
            }
            moved.SetParent(to);
            return;
        }
        case Change::AddFitter: {
            if (rect.parts().sizeFitter) return;
            auto& fitter = rect.gameObject().AddComponent<ContentSizeFitter>();
            fitter.horizontalFit = pick % 2 ? FitMode::PreferredSize : FitMode::MinSize;
            if (pick % 3 == 0) fitter.SetEnabled(false);
            return;
        }
        case Change::NewChild: {
            GameObject* group = nullptr;
            for (RectTransform* r : s.rects) {
                if (r->parts().layoutGroup && r->canvas() == &s.ui.canvas) group = &r->gameObject();
            }
            RectTransform& row = s.Add("new", group, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0},
                                       {amount + 60.0f, 20.0f});
            row.gameObject().AddComponent<LayoutElement>().preferredHeight = amount + 50.0f;
            s.ui.Flush();
            return;
        }
        case Change::PreferSize:
            s.rowElement->preferredHeight = amount + 45.0f;
            return;
        case Change::SetText:
            s.labels[pick % s.labels.size()]->text = std::string(pick % 13, 'w');
            return;
        case Change::SlideValue:
            s.slider->SetValueWithoutNotify(static_cast<float>(pick % 11) / 10.0f);
            return;
        case Change::ResizeScreen:
            s.ui.canvas.screenSize = {600.0f + amount, 1000.0f - amount};
            return;
    }
}

class LayoutAfterChanges : public ::testing::TestWithParam<ChangeCase> {};

// The pass keeps what it visits from frame to frame; after any run of changes it must leave every
// rect where a pass over the whole tree would.
TEST_P(LayoutAfterChanges, MatchesAFreshLayoutOfTheWholeTree) {
    const ChangeCase& c = GetParam();
    Screen kept;
    Screen fresh;
    kept.ui.canvas.Layout();
    LayoutTreeFully(fresh.ui.canvas);
    ASSERT_TRUE(SameLayout(kept, fresh));
    std::mt19937 random(26);
    for (int step = 0; step < 60; ++step) {
        const Change change = c.changes[random() % c.changes.size()];
        const uint32_t pick = static_cast<uint32_t>(random());
        Apply(kept, change, pick);
        Apply(fresh, change, pick);
        kept.ui.canvas.Layout();
        LayoutTreeFully(fresh.ui.canvas);
        ASSERT_TRUE(SameLayout(kept, fresh)) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutAfterChanges,
    ::testing::Values(
        ChangeCase{"SizesAndAnchors", {Change::Resize, Change::Reanchor, Change::ResizeScreen}},
        ChangeCase{"Activity", {Change::Toggle, Change::Resize}},
        ChangeCase{"Moves", {Change::Reparent, Change::Resize, Change::Toggle}},
        ChangeCase{"NewParts", {Change::AddFitter, Change::NewChild, Change::Resize}},
        ChangeCase{"Values", {Change::PreferSize, Change::SetText, Change::SlideValue}},
        ChangeCase{"Everything",
                   {Change::Resize, Change::Reanchor, Change::Toggle, Change::Reparent,
                    Change::AddFitter, Change::NewChild, Change::PreferSize, Change::SetText,
                    Change::SlideValue, Change::ResizeScreen}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// rect() passes sizes down without the maps; it must give the frame's rect to the bit, turned,
// scaled, under a nested canvas, under an object without a rect and outside any canvas.
TEST(LayoutPass, RectIsTheFramesRect) {
    Screen s;
    GameObject& loose = s.ui.scene.CreateObject("loose");
    auto& outside = loose.AddComponent<RectTransform>();
    outside.anchorMin = {0.2f, 0.3f};
    outside.sizeDelta = {17.0f, 9.0f};
    s.rects.push_back(&outside);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < s.rects.size(); ++i) {
        Transform& t = s.rects[i]->gameObject().transform;
        if (i % 3 == 1) t.SetLocalEulerAngles({0, 0, 17.0f * static_cast<float>(i)});
        if (i % 4 == 2) t.SetLocalScale({0.7f, 1.3f, 1.0f});
        s.rects[i]->pivot = {static_cast<float>(random() % 10) / 9.0f, 0.3f};
    }
    s.ui.canvas.Layout();
    for (RectTransform* rt : s.rects) {
        const Rect a = rt->rect();
        const Rect b = rt->Frame().local;
        EXPECT_TRUE(SameBits(a.min, b.min) && SameBits(a.max, b.max)) << rt->gameObject().name;
    }
}

// A box with nothing to lay out is left out of the pass; what is moved under it, or added to it,
// must bring it back.
TEST(LayoutPass, ReachesStepsMovedOrAddedUnderAPlainBox) {
    UITestScene ui;
    RectTransform& plain = ui.AddBox("plain", nullptr, {0, 0}, {300, 200});
    // Stretched, so its size delta tells which parent it was fitted in.
    RectTransform& list = ui.AddRect("list", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto& element = list.gameObject().AddComponent<LayoutElement>();
    element.preferredHeight = 80;
    ui.Flush();
    ui.canvas.Layout();
    EXPECT_EQ(list.sizeDelta.y, 80 - ui.canvas.size().y);

    // Moved under the plain box: fitted there.
    list.gameObject().SetParent(&plain.gameObject());
    ui.canvas.Layout();
    EXPECT_EQ(list.sizeDelta.y, 80 - 200);

    // A fitter added to the plain box itself.
    auto& own = plain.gameObject().AddComponent<LayoutElement>();
    own.preferredWidth = 120;
    plain.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
    ui.canvas.Layout();
    EXPECT_EQ(plain.size().x, 120);

    // Deactivated, neither is laid out; active again, both are.
    plain.gameObject().SetActive(false);
    own.preferredWidth = 150;
    element.preferredHeight = 90;
    ui.canvas.Layout();
    EXPECT_EQ(plain.size().x, 120);
    EXPECT_EQ(list.sizeDelta.y, 80 - 200);
    plain.gameObject().SetActive(true);
    ui.canvas.Layout();
    EXPECT_EQ(plain.size().x, 150);
    EXPECT_EQ(list.sizeDelta.y, 90 - 200);
}

}  // namespace
}  // namespace engine
