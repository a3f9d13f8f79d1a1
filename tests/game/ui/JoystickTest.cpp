/*
 * Drives the floating joystick by pointer events and by axis override, and checks its direction,
 * its pad, the tutorial hint and the fading over the player. Pointer events act at once, while the
 * hint's shrinking and the pad's fading need stepped frames. A press places the pad, moves are
 * measured from that point, and a release or hiding the HUD clears both the direction and the pad.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// The on-screen joystick as the HUD holds it.
class JoystickTest : public testing::InterfaceFixture {
protected:
    engine::FloatingJoystick& Stick() { return *world->ui.joystick; }
    // Goes through the lobby to the game panel without starting a level, then gives the HUD 0.3 s
    // to settle.
    void ShowHud() {
        BuildToLobby();
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        StepSeconds(0.3);
    }
    // Half the pad's width in screen pixels, the drag length that gives a full deflection at the
    // current screen size.
    float Radius() { return Stick().background->GetScreenRect().width() * 0.5f; }
};

TEST_F(JoystickTest, RegistersItselfAndStartsHidden) {
    Build();
    // Only the build has run here, so the joystick must register itself before any panel is shown.
    EXPECT_EQ(world->dependencyContainer.CurrencyJpystick, &Stick());
    EXPECT_FALSE(Stick().background->gameObject().activeSelf());
}

TEST_F(JoystickTest, ThePadAppearsWhereThePointerGoesDownAndGivesClampedValues) {
    ShowHud();
    const glm::vec2 press(300, 500);
    world->uiInput.PointerDown(press, 1);
    ASSERT_TRUE(Stick().background->gameObject().activeSelf());
    const glm::vec2 centre = Stick().background->GetScreenRect().center();
    EXPECT_NEAR(glm::distance(centre, press), 0, 0.5f);
    // The pad is centred on the press, so a press without a drag steers nowhere.
    EXPECT_EQ(Stick().Direction(), glm::vec2(0));

    const float r = Radius();
    struct Case {
        glm::vec2 offset;
        glm::vec2 expected;
    };
    // Offsets are divided by the radius and limited by length, not per axis. Half a radius gives
    // 0.5 and three radii give 1. The diagonal (r, r) is about 1.414 radii long, so it shrinks to
    // 0.7071 on each axis.
    const Case cases[] = {{{r, 0}, {1, 0}},
                          {{0, -r * 0.5f}, {0, -0.5f}},
                          {{-3 * r, 0}, {-1, 0}},  // clamped
                          {{r, r}, {0.7071f, 0.7071f}}};
    for (const Case& c : cases) {
        // Each offset counts from the first press. The diagonal after the pull of three radii also
        // shows that the centre does not trail the pointer.
        world->uiInput.PointerMove(press + c.offset, 1);
        EXPECT_NEAR(Stick().Horizontal(), c.expected.x, 0.01f);
        EXPECT_NEAR(Stick().Vertical(), c.expected.y, 0.01f);
    }
    world->uiInput.PointerUp(press, 1);
    EXPECT_EQ(Stick().Direction(), glm::vec2(0));
    EXPECT_FALSE(Stick().background->gameObject().activeSelf());
}

TEST_F(JoystickTest, EveryPressShrinksTheHint) {
    ShowHud();
    testing::Recorder<bool> hint(UITutorial::ShowTutorialAction);
    for (int i = 0; i < 2; ++i) {
        world->uiInput.PointerDown({540, 700}, 1);
        world->uiInput.PointerUp({540, 700}, 1);
    }
    // Two presses give two calls, though the first has already sent the hint away; the releases
    // add none.
    EXPECT_EQ(hint.calls, (std::vector<std::tuple<bool>>{{false}, {false}}));
    StepSeconds(0.3);
    EXPECT_EQ(world->ui.tutorial->transform().localScale(), glm::vec3(0));
}

// Keys and a pad's stick reach the joystick as its override, with no press at all.
TEST_F(JoystickTest, SteeringByKeysOrAStickShrinksTheHintOnce) {
    ShowHud();
    testing::Recorder<bool> hint(UITutorial::ShowTutorialAction);
    for (const glm::vec2 axis : {glm::vec2(1, 0), glm::vec2(0.3f, -0.6f)}) {
        UITutorial::ShowTutorialAction.Raise(true);
        // Drops the call just raised to bring the hint back, so only those caused by steering
        // remain.
        hint.calls.clear();
        Stick().SetAxisOverride(axis);
        StepSeconds(0.5);
        // The override is held for half a second of frames, yet the hint is told once, when
        // steering begins.
        EXPECT_EQ(hint.calls, (std::vector<std::tuple<bool>>{{false}})) << axis.x;
        EXPECT_EQ(world->ui.tutorial->transform().localScale(), glm::vec3(0)) << axis.x;
        // Back to zero, so the next axis counts as a new start of steering.
        Stick().SetAxisOverride(glm::vec2(0));
    }
}

TEST_F(JoystickTest, ThePadFadesWhereItWouldHideTheKrakensBody) {
    BuildToLobby();
    world->uiInput.SetScreenSize({540, 960});
    engine::Camera& camera = *world->ui.mainCamera;
    // The camera must use the same pixel size as the UI, or the kraken's projected point and the
    // pointer positions would not share one scale.
    camera.pixelWidth = 540;
    camera.pixelHeight = 960;
    // Into a level as a player gets there, so the camera looks on from where it plays.
    world->uiInput.PointerDown({270, 700}, 1);
    world->uiInput.PointerUp({270, 700}, 1);
    StepSeconds(2);
    const glm::vec3 kraken =
        camera.WorldToScreenPoint(world->level.playerController->transform().position());
    // The z value is the depth in front of the camera; at zero or below, x and y would not be a
    // usable screen point.
    ASSERT_GT(kraken.z, 0);
    const engine::CanvasGroup& pad = *world->ui.gamePanel->joystickGroup;
    const struct {
        const char* where;
        glm::vec2 press;
        bool faint;
    } cases[] = {
        {"on the kraken", glm::vec2(kraken), true},
        {"in a bottom corner", {40, 40}, false},
        {"just beside it", glm::vec2(kraken) + glm::vec2(30, -40), true},
    };
    for (const auto& c : cases) {
        world->uiInput.PointerDown(c.press, 1);
        Step();
        EXPECT_EQ(pad.alpha < 0.5f, c.faint) << c.where;
        world->uiInput.PointerUp(c.press, 1);
        Step();
    }
}

TEST_F(JoystickTest, HidingTheHudResetsDirectionAndPad) {
    ShowHud();
    world->uiInput.PointerDown({540, 700}, 1);
    world->uiInput.PointerMove({540 + Radius(), 700}, 1);
    // The stick must really be deflected first, or the zero checked below would prove nothing.
    ASSERT_NEAR(Stick().Horizontal(), 1, 0.01f);
    // The pointer is still down and is never released, so hiding alone has to end the press.
    world->ui.gamePanel->Hide();
    EXPECT_EQ(Stick().Direction(), glm::vec2(0));
    EXPECT_FALSE(Stick().background->gameObject().activeSelf());
    EXPECT_FALSE(Stick().IsPressed());
}

}  // namespace
}  // namespace game
