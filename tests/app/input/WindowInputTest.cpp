/*
 * Covers the way from raw window input to the UI: keys and a stick folded into one steering
 * vector, and SDL mouse, touch and key events that WindowInput turns into presses. The steering
 * table needs no window; the event tests need an offscreen OpenGL one and are skipped without it.
 * They fill SDL_Event values by hand and pass them straight to Handle, so SDL's event queue plays
 * no part, and they read the outcome from one button's click count.
 */
#include "app/input/WindowInput.h"

#include <gtest/gtest.h>

#include "app/platform/Gamepads.h"
#include "engine/ui/Button.h"
#include "tests/app/support/GlContext.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

// One row: the keys held, the stick, and the direction expected from both. y grows upwards, so
// `down` alone gives {0, -1}.
struct SteeringCase {
    bool left, right, up, down;
    glm::vec2 stick;
    glm::vec2 expected;
};

TEST(WindowInputSteering, KeysAndStickMakeOneDirection) {
    // 1 / sqrt(2): left and up together have length sqrt(2), so each part shrinks to this to keep
    // the length at 1.
    const float d = 0.70710678f;
    const SteeringCase cases[] = {
        {false, false, false, false, {0, 0}, {0, 0}},
        {false, true, false, false, {0, 0}, {1, 0}},
        {false, false, false, true, {0, 0}, {0, -1}},
        {true, false, true, false, {0, 0}, {-d, d}},     // diagonals are not faster
        {true, true, false, false, {0, 0}, {0, 0}},      // opposite keys cancel
        {false, false, true, false, {0.3f, 0}, {0, 1}},  // the keys push further
        {false, false, false, false, {0.2f, -0.5f}, {0.2f, -0.5f}},
        {false, false, true, false, {0.9f, 0.9f}, {0.9f, 0.9f}},  // the stick pushes further
    };
    // Keys and stick are not added; the longer one is taken whole. Up has length 1 and beats {0.3,
    // 0}, but loses to {0.9, 0.9}, whose length of about 1.27 is passed on uncut.
    for (const SteeringCase& c : cases) {
        const glm::vec2 v = app::CombineSteering(c.left, c.right, c.up, c.down, c.stick);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << engine::testing::Show(c.expected);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << engine::testing::Show(c.expected);
    }
}

// A window's events reach the UI at the place a person pressed: window coordinates count from
// the top, the UI's from the bottom.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = apptest::OffscreenWindow(error);
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        size_ = window_->drawableSize();
        ui_.events.SetScreenSize(glm::vec2(size_));
        // A button over the top-left corner of the 1080 x 1920 canvas.
        auto& image = ui_.AddImage("TopLeftButton", nullptr, {0, 1720}, {200, 200});
        image.gameObject().AddComponent<engine::Button>().onClick.AddListener(
            [this] { ++clicks_; });
        ui_.Flush();
        input_ = std::make_unique<app::WindowInput>(*window_, ui_.events, pads_);
    }
    // Runs after a skip too, when input_ was never made, so it touches only ui_.
    void TearDown() override { ui_.scene.Teardown(); }

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        input_->Handle(e);
    }
    // SDL gives touch positions as fractions of the window, from the top-left, not as pixels. Down
    // and up must carry the same finger id to count as one touch.
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input_->Handle(e);
    }

    app::Window* window_ = nullptr;
    glm::ivec2 size_{0};
    app::Gamepads pads_;
    engine::testing::UITestScene ui_;
    std::unique_ptr<app::WindowInput> input_;
    int clicks_ = 0;
};

TEST_F(WindowInputTest, AClickNearTheTopOfTheWindowPressesTheTopButtonOnly) {
    const int near = size_.x / 20;
    // The same distance from the left but measured up from the bottom: a handler that forgot to
    // flip y would press the button here.
    Mouse(SDL_MOUSEBUTTONDOWN, near, size_.y - near);
    Mouse(SDL_MOUSEBUTTONUP, near, size_.y - near);
    EXPECT_EQ(clicks_, 0) << "the bottom-left corner is not the button";
    Mouse(SDL_MOUSEBUTTONDOWN, near, near);
    Mouse(SDL_MOUSEBUTTONUP, near, near);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WindowInputTest, ATouchPressesLikeAClickAndSpacePressesTheOnlyButton) {
    Finger(SDL_FINGERDOWN, 0.05f, 0.05f);
    Finger(SDL_FINGERUP, 0.05f, 0.05f);
    EXPECT_EQ(clicks_, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    input_->Handle(key);
    EXPECT_EQ(clicks_, 2);
    key.key.repeat = 1;  // a held key presses once
    input_->Handle(key);
    EXPECT_EQ(clicks_, 2);
}

}  // namespace
