/*
 * Checks that UI tweens reach their targets, report through the component they drive and can be
 * killed by that component. The fixture owns a scene whose tween manager advances with fixed
 * steps, so time passes only when a test asks for it. Each test builds its objects, flushes them,
 * starts tweens and then steps past their duration.
 */
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class UITweensTest : public ::testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest whole step: 0.6 seconds makes 36 steps, six
    // more than a half-second tween needs.
    void StepSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            scene.Step(1.0 / 60.0);
    }
    Scene scene;
};

TEST_F(UITweensTest, RectColourAndSliderTweensReachTheirEndsAndDieByTheirObject) {
    GameObject& go = scene.CreateObject("Element");
    RectTransform& rect = go.AddComponent<RectTransform>();
    Image& image = go.AddComponent<Image>();
    Slider& slider = go.AddComponent<Slider>();
    scene.FlushCreated();
    // Starts at a value the tween does not pass through, so a listener that was never called shows
    // up.
    float heard = -1;
    slider.onValueChanged.AddListener([&](float v) { heard = v; });

    DoAnchorPos(scene.tweens, rect, {100, -50}, 0.5f);
    DoSizeDelta(scene.tweens, rect, {300, 40}, 0.5f);
    DoScale(scene.tweens, rect, 2, 0.5f);
    DoColor(scene.tweens, image, {1, 0, 0, 0.5f}, 0.5f);
    DoValue(scene.tweens, slider, 0.75f, 0.5f);
    StepSeconds(0.6f);
    // The end values are compared exactly, so the last step has to land on the target itself.
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(100, -50));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(300, 40));
    EXPECT_EQ(go.transform.localScale(), glm::vec3(2));
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(heard, 0.75f) << "the slider's listeners hear the steps";

    DoAnchorPosX(scene.tweens, rect, 0, 1);
    DoAnchorPosY(scene.tweens, rect, 0, 1);
    DoScale(scene.tweens, rect, 0, 1);
    DoFade(scene.tweens, image, 1, 1);
    StepSeconds(0.5f);
    // The count covers running tweens: the two position axes and the scale. Those started earlier
    // on the same rect have finished and no longer count.
    EXPECT_EQ(scene.tweens.Kill(&rect), 3);
    EXPECT_EQ(scene.tweens.Kill(&image), 1);
    const glm::vec2 stopped = rect.anchoredPosition;
    StepSeconds(1);
    EXPECT_EQ(rect.anchoredPosition, stopped);
    // Halfway through its second, x has left 100 without reaching 0, which proves the tween was
    // stopped in flight.
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 100);
}

TEST_F(UITweensTest, ScrollPositionsTweenWithinTheClamp) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& view = scene.CreateObject("View", &canvas);
    RectTransform& viewRect = view.AddComponent<RectTransform>();
    viewRect.sizeDelta = {400, 400};
    GameObject& list = scene.CreateObject("Content", &view);
    RectTransform& content = list.AddComponent<RectTransform>();
    content.anchorMin = content.anchorMax = {0, 1};
    content.pivot = {0, 1};
    // The 400 x 400 view hides 800 units across and 1200 down, so both axes have a range to
    // scroll.
    content.sizeDelta = {1200, 1600};
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content;
    scene.FlushCreated();
    scroll.SetNormalizedPosition({0, 1});

    // Both tweens drive the same scroll rect at once, so each must change its own axis and leave
    // the other's progress alone.
    DoVerticalNormalizedPos(scene.tweens, scroll, 0, 0.5f);
    DoHorizontalNormalizedPos(scene.tweens, scroll, 1, 0.5f);
    StepSeconds(0.6f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1, 1e-4f);
    // The vertical target lies past the end, so the content has to stop at 1 while the horizontal
    // axis still arrives at 0.5.
    DoNormalizedPos(scene.tweens, scroll, {0.5f, 2.0f}, 0.5f);
    StepSeconds(0.6f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f) << "clamped";
}

}  // namespace
}  // namespace engine
