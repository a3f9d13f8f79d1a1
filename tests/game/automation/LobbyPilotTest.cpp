/*
 * Checks that the pilot finds its way from the splash through the lobby into a level and on to the
 * next one. The first test runs the whole program and looks for the expected events in its trace;
 * the others build a world in this process and let Fly alternate the pilot with the scene.
 * Recorders on the game's actions count what the pilot's presses set off. Successive Fly calls add
 * up on one game clock, so their order and lengths form a timeline.
 */
#include "game/automation/LobbyPilot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/FloatingJoystick.h"
#include "game/core/GameManager.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/RatePopupController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A missing trace gives an empty list, and the chain below then fails at its first step. A blank
// or cut-off line makes parse throw.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// One expected event of the trace. A null args accepts whatever the event carried, but a null
// inside a list is a value that has to match.
struct Step {
    const char* name;
    nlohmann::json args;  // null: any
};

TEST(LobbyPilotTest, AnAutoplayRunGoesFromTheSplashThroughTheLobbyIntoALevelAndToItsEnd) {
    engine::testing::TempDir dir;
    const auto trace = dir.path() / "trace.ndjson";
    // Classic: its 60 s session ends a lost level at 59 s (Normal's clock stands still while the
    // player surfaces, and its rivals may end the level sooner).
    const auto r = testing::RunAbyss(
        "--headless --autoplay --difficulty classic --seed 3 --levels 1 --max-seconds 90 --trace "
        "'" +
        trace.string() + "' --data-dir '" + (dir.path() / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto lines = ReadLines(trace);

    // The order is what counts: other events may come between these, yet each must be found after
    // the one before it. The same panel action appears several times, told apart by its arguments.
    const Step chain[] = {
        {"GameManager.GameStartAction", nullptr},
        {"UIController.ShowUIPanelAloneAction", {"Promo"}},
        {"GameManager.PlayerLoadedAction", nullptr},
        {"UIController.ShowUIPanelAloneAction", {"Main"}},
        {"GameManager.PrepareLevelAction", nullptr},
        {"LevelController.ChangeLevelTypeAction", {"Down", nullptr}},
        {"BackgroundController.EnableTitleAction", {false}},
        {"UIController.ShowUIPanelAloneAction", {"None"}},
        {"CineCameraController.ChangeCameraAction", {"Game", 0.5, true}},
        {"UIController.ShowUIPanelAloneAction", {"Game"}},
        {"GameManager.LevelStartAction", nullptr},
    };
    size_t next = 0;
    double blendAt = -1, hudAt = -1;
    for (const auto& l : lines) {
        // Must come before chain[next] is read, which would lie past the end once the last step is
        // found.
        if (next == std::size(chain)) break;
        if (l["kind"] != "event" || l["name"] != chain[next].name) continue;
        if (!chain[next].args.is_null() && l["args"] != chain[next].args) continue;
        // 8 and 9 are places in the chain, the camera's change to "Game" and the "Game" panel
        // after it. A step added ahead of them shifts both numbers.
        if (next == 8) blendAt = l["time"].get<double>();
        if (next == 9) hudAt = l["time"].get<double>();
        ++next;
    }
    // The text is built only on failure, when next still points at a step of the chain.
    ASSERT_EQ(next, std::size(chain)) << "the chain stops before " << chain[next].name;
    EXPECT_NEAR(hudAt - blendAt, 0.5, 0.02) << "the HUD comes after the 0.5 s blend";

    bool started = false;
    std::string result, seconds;
    for (const auto& l : lines) {
        if (l["kind"] != "analytics") continue;
        if (l["name"] == "level_start") {
            EXPECT_EQ(l["params"]["level_number"], "1");
            started = true;
        }
        // Only the first finish is kept, in case the trace holds another. Its values are strings,
        // hence the "59" below.
        if (l["name"] == "level_finish" && result.empty()) {
            result = l["params"]["result"];
            seconds = l["params"]["time"];
        }
    }
    EXPECT_TRUE(started);
    ASSERT_FALSE(result.empty()) << "the level ends within the run";
    if (result == "lose") {
        EXPECT_EQ(seconds, "59") << "the timer of a 60 s session runs out";
    } else {
        EXPECT_EQ(result, "win");
    }
}

class LobbyPilotSceneTest : public testing::InterfaceFixture {
protected:
    // The pilot acts before the step, so the frame that follows already sees its touch. Time is
    // the scene's own, not the wall clock, and the loop may run past the end by part of a frame.
    // Step() is the fixture's method here, not the struct above.
    void Fly(LobbyPilot& pilot, double seconds) {
        const double end = world->scene.time.time + seconds;
        while (world->scene.time.time < end) {
            pilot.Tick();
            Step();
        }
    }
};

TEST_F(LobbyPilotSceneTest, WaitsForTheLobbyThenTapsItsPlayAreaOnce) {
    Build();
    LobbyPilot pilot(*world);
    testing::Recorder<> start(GameManager::LevelStartAction);
    Fly(pilot, 2.0);
    EXPECT_EQ(pilot.taps(), 0) << "nothing to tap on the splash";
    // Four seconds in all: the lobby has come up and been tapped, and the single start shows that
    // the tap was not repeated.
    Fly(pilot, 2.0);
    EXPECT_EQ(pilot.taps(), 1);
    EXPECT_EQ(start.calls.size(), 1u);
    EXPECT_TRUE(Shown(world->ui.gamePanel->panelContainer));
}

TEST_F(LobbyPilotSceneTest, OnTheResultScreenItPressesContinueThenBackAndPlaysAgain) {
    Build();
    LobbyPilot pilot(*world);
    testing::Recorder<> start(GameManager::LevelStartAction);
    testing::Recorder<> prepare(GameManager::PrepareLevelAction);
    testing::Recorder<glm::vec2, int, int> flight(InfoBarController::ShowCoinsAnimationUIAction);
    Fly(pilot, 5);
    ASSERT_EQ(start.calls.size(), 1u);
    // Set before the finish is raised, so that the result screen has coins to send off.
    world->dependencyContainer.RewardedCoins = 150;
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    ASSERT_TRUE(Shown(world->ui.resultPanel->panelContainer));
    // Counted from the finish, nothing is pressed by 1.9 s, continue has been by 2.3 s, back by
    // 3.5 s, and the next level has started by 5.0 s.
    Fly(pilot, 1.9);
    EXPECT_TRUE(flight.calls.empty()) << "a moment to look at the standings scroll by";
    Fly(pilot, 0.4);
    EXPECT_EQ(flight.calls.size(), 1u) << "continue sends the coins";
    EXPECT_EQ(prepare.calls.size(), 1u) << "only the start-up's";
    Fly(pilot, 1.2);
    EXPECT_EQ(prepare.calls.size(), 2u) << "then back";
    Fly(pilot, 1.5);
    EXPECT_EQ(start.calls.size(), 2u);
    // Still one flight, so continue was not pressed again on the way back.
    EXPECT_EQ(flight.calls.size(), 1u);
}

TEST_F(LobbyPilotSceneTest, DismissesARatePromptBeforePlaying) {
    BuildToLobby();
    UIController::ShowUIPanelAlongAction.Raise(UIPanelType::PU_RateUs);
    LobbyPilot pilot(*world);
    Fly(pilot, 2.5);
    EXPECT_FALSE(Shown(world->ui.ratePopup->panelContainer));
    EXPECT_EQ(pilot.taps(), 1);
    // The prompt was closed without the profile being marked as rated.
    EXPECT_FALSE(world->playerStorage.ConcretePlayer().IsRateUs);
}

TEST_F(LobbyPilotSceneTest, SteersByHoldingAFingerOnTheHudAndLiftsItWithNoDirection) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    LobbyPilot pilot(*world);
    const engine::FloatingJoystick& stick = *world->ui.joystick;
    pilot.Steer({0, 1});
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_NEAR(stick.Vertical(), 1, 0.01f);
    // Half a deflection must arrive as half: the stick keeps the strength of the direction and
    // does not stretch it to full length. The earlier upward push must be gone as well.
    pilot.Steer({-0.5f, 0});
    EXPECT_NEAR(stick.Horizontal(), -0.5f, 0.01f);
    EXPECT_NEAR(stick.Vertical(), 0, 0.01f);
    // A zero direction lifts the finger instead of holding it at the centre, so the stick reads as
    // not pressed.
    pilot.Steer({0, 0});
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
}

}  // namespace
}  // namespace game
