/*
 * Renders small UI scenes into an offscreen OpenGL window and checks the pixels that come back. A
 * test builds boxes, images or texts in the scene and flushes it; Draw then clears the frame to
 * black, runs the drawer and returns the RGB bytes, which At looks up by position. The clear is
 * black, so a non-zero byte can only have come from the drawer. Rects are given in units of the
 * reference canvas, while checks count frame pixels, so sizes shrink by four in between.
 */
#include "app/ui/UiDrawer.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/app/support/GlContext.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

// A quarter of the 1080 x 1920 canvas along each axis, so canvas point (540, 960) lands on pixel
// (135, 240).
constexpr int kWidth = 270;
constexpr int kHeight = 480;

class UiDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = apptest::OffscreenWindow(error);
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does,
        // with drawer_ null; resetting a null pointer does nothing.
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        drawer_ = std::make_unique<app::UiDrawer>();
        ui_.events.SetScreenSize({kWidth, kHeight});
    }
    void TearDown() override {
        drawer_.reset();
        ui_.scene.Teardown();
    }
    // The frame's pixels after drawing the UI over black.
    std::vector<unsigned char> Draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The braces are an empty list of screen labels; the changed-text test passes one there.
        drawer_->Draw(kWidth, kHeight, {}, &ui_.events);
        return apptest::ReadPixels(kWidth, kHeight);
    }
    // Pixel (x, y) with y up, as the UI counts.
    static glm::ivec3 At(const std::vector<unsigned char>& px, int x, int y) {
        // Three bytes per pixel, bottom row first: (67, 120) starts at (120 * 270 + 67) * 3 =
        // 97401. A row is 810 bytes, not a multiple of four, so this index holds only for rows
        // packed without padding.
        const size_t i = static_cast<size_t>((y * kWidth + x) * 3);
        return {px[i], px[i + 1], px[i + 2]};
    }

    app::Window* window_ = nullptr;
    std::unique_ptr<app::UiDrawer> drawer_;
    engine::testing::UITestScene ui_;
};

TEST_F(UiDrawerTest, ImagesFillTheirRectScaledFromTheReferenceCanvas) {
    // The lower-left quarter of the 1080 x 1920 canvas.
    ui_.AddImage("Panel", nullptr, {0, 0}, {540, 960}).color = {1, 0, 0, 1};
    ui_.Flush();
    const auto px = Draw();
    // Pixel (67, 120) is the middle of the red quarter, which ends at (135, 240); pixel (202, 360)
    // lies well outside it.
    EXPECT_EQ(At(px, kWidth / 4, kHeight / 4), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(px, kWidth * 3 / 4, kHeight * 3 / 4), glm::ivec3(0, 0, 0));
}

TEST_F(UiDrawerTest, AFilledImageShowsOnlyItsFilledPart) {
    auto& bar = ui_.AddImage("Bar", nullptr, {0, 0}, {1080, 200});
    bar.color = {0, 1, 0, 1};
    bar.type = engine::ImageType::Filled;
    // The bar is 270 x 50 pixels in the frame, and a quarter of it fills about 67 pixels from the
    // left. Of the two samples at height 20, x = 27 is inside the fill and x = 135 is outside.
    bar.fillAmount = 0.25f;
    ui_.Flush();
    const auto px = Draw();
    EXPECT_EQ(At(px, kWidth / 10, 20).y, 255);
    EXPECT_EQ(At(px, kWidth / 2, 20).y, 0);
}

TEST_F(UiDrawerTest, TextsDrawTheirRichTextColoursInsideTheirRect) {
    // The box covers the upper half of the canvas, which is pixel rows 240 to 479.
    auto& rt = ui_.AddBox("Label", nullptr, {0, 960}, {1080, 960});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "<color=#0000FF>BLUE</color> WWW";
    text.fontSize = 120;
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui_.Flush();
    const auto px = Draw();
    int blue = 0, white = 0, below = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec3 c = At(px, x, y);
            // The limits are loose because glyph edges blend into the black. Blue text has almost
            // no red, so it cannot count as white too.
            if (c.z > 150 && c.x < 60) ++blue;
            if (c.x > 150 && c.y > 150 && c.z > 150) ++white;
            // Rows 0 to 239 are below the box, so even a faint edge pixel there means the text
            // left its rect.
            if (y < kHeight / 2 && c != glm::ivec3(0)) ++below;
        }
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(white, 50);
    EXPECT_EQ(below, 0);
}

TEST_F(UiDrawerTest, ATextScaledToNothingDrawsNothing) {
    // Captions pop in from a scale of 0; ImGui would read the size 0 as its default size.
    auto& rt = ui_.AddBox("Caption", nullptr, {0, 960}, {1080, 960});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "LEVEL UP!";
    text.fontSize = 120;
    rt.transform().SetLocalScale(glm::vec3(0.0f));
    ui_.Flush();
    const auto px = Draw();
    // The bytes hold no alpha, so an untouched black frame is zero throughout.
    EXPECT_EQ(std::count(px.begin(), px.end(), 0), static_cast<long>(px.size()));
}

// A drawer keeps each text's layout from frame to frame; whatever changed, it must draw what a
// drawer seeing the text for the first time draws.
TEST_F(UiDrawerTest, AChangedTextOrLabelDrawsAsIfSeenForTheFirstTime) {
    auto& rt = ui_.AddBox("Label", nullptr, {0, 960}, {1080, 960});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui_.Flush();
    std::string name;
    app::SceneRenderer::ScreenLabel label;
    label.position = {kWidth / 2.0f, kHeight * 0.8f};
    label.pixelHeight = 30;
    // Puts back each value that the changes below touch, so a replay begins from the same state as
    // the first run. A new change to another field needs its starting value here as well.
    const auto start = [&] {
        text.text = "WWW";
        text.fontSize = 120;
        text.color = glm::vec4(1.0f);
        text.richText = true;
        rt.sizeDelta = {1080, 960};
        name = "Bob";
        label.color = glm::vec4(1.0f);
        label.pixelHeight = 30;
    };
    // The changes build on each other, so their order matters: switching rich text off only shows
    // because the step before put tags into the text. The first entry does nothing and gives the
    // frame to compare the next one with.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { text.text = "MMM"; },
        [&] {
            text.color = {0.2f, 0.4f, 1.0f, 1.0f};
        },
        [&] { text.fontSize = 60; },
        [&] { text.text = "<color=red>A</color> <size=90>B</size>"; },
        [&] { text.richText = false; },
        [&] { text.text = "WWW WWW WWW WWW", text.richText = true; },
        [&] {
            rt.sizeDelta = {400, 960};
        },                     // narrower: the words wrap
        [&] { name = "Al"; },  // the label's own string, changed in place
        [&] {
            label.color = {1.0f, 0.8f, 0.0f, 1.0f};
        },
        [&] { label.pixelHeight = 45; },
        [&] { text.text.clear(), name = "Bob"; },
    };
    const auto frame = [&] {
        label.text = name;
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer_->Draw(kWidth, kHeight, {label}, &ui_.events);
        return apptest::ReadPixels(kWidth, kHeight);
    };
    // Frames from the one drawer that lives through all the changes, indexed like the changes.
    std::vector<std::vector<unsigned char>> kept;
    start();
    for (const auto& change : changes) {
        change();
        kept.push_back(frame());
        // Each change shows, or the comparison below would prove nothing.
        if (kept.size() > 1) {
            EXPECT_NE(kept.back(), kept[kept.size() - 2]) << "change " << kept.size() - 1;
        }
    }
    // Rebuilds the state after change i by replaying changes 0 to i from the start, then draws it
    // with a new drawer. The result must match the kept frame byte for byte, so layout left over
    // from an earlier text shows up as a difference.
    for (size_t i = 0; i < changes.size(); ++i) {
        start();
        for (size_t k = 0; k <= i; ++k)
            changes[k]();
        // Assignment alone would construct the new drawer before destroying the old one, so the
        // old one has to go first.
        drawer_.reset();  // one ImGui context at a time
        drawer_ = std::make_unique<app::UiDrawer>();
        EXPECT_EQ(frame(), kept[i]) << "after change " << i;
    }
}

TEST_F(UiDrawerTest, ClippedItemsStayInsideTheirMask) {
    auto& view = ui_.AddBox("View", nullptr, {0, 0}, {540, 1920});
    view.gameObject().AddComponent<engine::RectMask>();
    // The image is twice as wide as its parent's mask: it would reach x = 270, but the mask ends
    // at 135. The sample at x = 67 must be white and the one at 202 must stay black.
    ui_.AddImage("Wide", &view.gameObject(), {0, 0}, {1080, 1920}).color = {1, 1, 1, 1};
    ui_.Flush();
    const auto px = Draw();
    EXPECT_EQ(At(px, kWidth / 4, kHeight / 2), glm::ivec3(255));
    EXPECT_EQ(At(px, kWidth * 3 / 4, kHeight / 2), glm::ivec3(0));
}

}  // namespace
