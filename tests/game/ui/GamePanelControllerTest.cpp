/*
 * Checks the game HUD: its countdown, progress bar, damage flash, level captions, hint, joystick
 * and scaling. The countdown tests drive a lone GamePanelController in a small scene, while later
 * ones use the panel of a fully built world. Apart from the formatting test, they work by raising
 * the static actions that the game uses, stepping the scene, and reading back what the panel
 * shows. Those actions outlive a scene, so what a test adds to them has to be taken off again.
 */
#include "game/ui/GamePanelController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/Content.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStorage.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

TEST(GamePanelTimerText, MinutesAndSecondsOfTheSpanAsTwoDigitsEach) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 75 s is 1 min 15 s, and 3675 s is one hour more, so both give the same text.
    const Case cases[] = {{59, "00:59"},
                          {75, "01:15"},
                          {0, "00:00"},
                          {600, "10:00"},
                          {3675, "01:15"}};  // whole hours are not shown
    for (const Case& c : cases)
        EXPECT_EQ(GamePanelController::FormatTimer(c.seconds), c.text);
}

// Stands in for the game flow's part: a level runs from its start to its finish.
struct LevelRuns {
    DependencyContainer* shared = nullptr;
    void Start() { shared->InGame = true; }
    // The result is ignored, as a win and a loss both end the level.
    void Finish(LevelResult) { shared->InGame = false; }
};

// The HUD's timer on its own in a small scene: a minute of play steps quickly there.
class HudTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        // Copied into a member, because the content is a temporary and the panel keeps a pointer
        // to its storage.
        storage = LoadContent(DefaultContentDirectory()).gameStorage;
        GameManager::LevelStartAction.Add(&runs, &LevelRuns::Start);
        GameManager::LevelFinishAction.Add(&runs, &LevelRuns::Finish);
        engine::GameObject& go = scene.CreateObject("Hud");
        hud = &go.AddComponent<GamePanelController>();
        // The references a built world would supply are filled in by hand, before FlushCreated
        // handles the new objects.
        hud->gameStorageSO = &storage;
        hud->dependencyContainerSO = &shared;
        hud->timerText = &scene.CreateObject("Timer", &go).AddComponent<engine::Text>();
        scene.FlushCreated();
    }
    void TearDown() override {
        scene.Teardown();
        // These match the Add calls in SetUp; runs dies with the fixture while the actions stay,
        // so a handler left behind would point at a dead object.
        GameManager::LevelStartAction.Remove(&runs, &LevelRuns::Start);
        GameManager::LevelFinishAction.Remove(&runs, &LevelRuns::Finish);
        ResetGameStatics();
    }
    void Step() { scene.Step(1.0 / 60.0); }
    void StepSeconds(double seconds) {
        const double end = scene.time.time + seconds;
        while (scene.time.time < end - 1e-6)
            Step();
    }
    GamePanelController& Hud() { return *hud; }

    // This and the next two members are declared before scene, so they outlive the panel that
    // points at them.
    GameStorage storage;
    DependencyContainer shared;
    LevelRuns runs{&shared};
    engine::Scene scene;
    GamePanelController* hud = nullptr;
};

TEST_F(HudTimerTest, TheTimerShowsOneSecondLessAtOnceAndLosesOnZeroInRealTime) {
    Step();
    testing::Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    GameManager::LevelStartAction.Raise();
    EXPECT_EQ(Hud().timerText->text, "00:59");
    // The wait below counts frames rather than calling StepSeconds, whose end depends on
    // scene.time.time moving on.
    scene.time.timeScale = 0;  // a paused game does not stop the timer
    // Each wait ends on the first frame at least a second after it began.
    for (int i = 0; i < 60 * 30 + 36; ++i)
        Step();
    // 1836 frames are 30.6 s, so 30 whole seconds have gone from 00:59.
    EXPECT_EQ(Hud().timerText->text, "00:29");
    scene.time.timeScale = 1;
    // 30.6 + 27.8 = 58.4 s, still short of the 59 s at which the level is lost; the 1.6 s after
    // that bring it to 60 s.
    StepSeconds(27.8);
    EXPECT_TRUE(finish.calls.empty()) << "59 s have not passed";
    StepSeconds(1.6);
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(finish.calls[0]), LevelResult::Lose);
    EXPECT_EQ(Hud().timerText->text, "00:00");
}

// The 60 s level is lost when its 59th second is up: on frame 3540 at 60 frames a second, not a
// frame later for each of its one-second waits.
TEST_F(HudTimerTest, TheLevelIsLostOnTheFrameItsTimeIsUp) {
    Step();
    testing::Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    GameManager::LevelStartAction.Raise();
    // 3539 frames, one short of the end, so the single step below has to be the one that loses the
    // level.
    for (int i = 0; i < 59 * 60 - 1; ++i)
        Step();
    EXPECT_TRUE(finish.calls.empty());
    EXPECT_EQ(Hud().timerText->text, "00:01");
    Step();
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_EQ(Hud().timerText->text, "00:00");
}

TEST_F(HudTimerTest, AFinishFromAnySourceStopsTheTimerAndFreezesTheText) {
    Step();
    GameManager::LevelStartAction.Raise();
    // Three whole seconds pass, taking 00:59 to 00:56, the text that has to stay.
    StepSeconds(3.3);
    GameManager::LevelFinishAction.Raise(LevelResult::Win);
    // Attached after the win, so a recorded call could only be a later finish, such as one from a
    // timer still running.
    testing::Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    StepSeconds(60);
    EXPECT_EQ(Hud().timerText->text, "00:56");
    EXPECT_TRUE(finish.calls.empty());

    GameManager::LevelStartAction.Raise();
    StepSeconds(0.5);
    GameManager::LevelStartAction.Raise();  // a new start replaces the running timer
    // 59.3 s after the first start but 58.8 s after the second: a timer left over from the first
    // would have lost the level by now. The next 1.3 s carry the second past 59 s, and one finish
    // shows that a single timer ran.
    StepSeconds(58.8);
    EXPECT_TRUE(finish.calls.empty());
    StepSeconds(1.3);
    EXPECT_EQ(finish.calls.size(), 1u);
}

class GamePanelControllerTest : public testing::InterfaceFixture {
protected:
    GamePanelController& Hud() { return *world->ui.gamePanel; }
};

TEST_F(GamePanelControllerTest, ProgressShowsTheLevelAtOnceAndRunsOnlyTheLatestCallback) {
    Build();
    Step();
    int first = 0, second = 0;
    // The level counts from zero, so 0 reads "1 lv." and 4 reads "5 lv.". The text changes during
    // the raise, while the slider takes several frames to reach its value.
    GamePanelController::UpdateProgressContainerAction.Raise(0, 0.8f, [&] { ++first; });
    EXPECT_EQ(Hud().progressText->text, "1 lv.");
    StepSeconds(0.1);
    const float part = Hud().sliderProgress->value();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 0.8f);
    // Raised while the slider is still on its way to 0.8, so the first run never completes and its
    // callback must stay uncalled.
    GamePanelController::UpdateProgressContainerAction.Raise(4, 0.25f, [&] { ++second; });
    EXPECT_EQ(Hud().progressText->text, "5 lv.");
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Hud().sliderProgress->value(), 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GamePanelControllerTest, TheDamageFlashTintsThenFadesAndRestartsFromWhereItIs) {
    Build();
    Step();
    engine::Image& overlay = *Hud().damagedImage;
    EXPECT_EQ(overlay.color, glm::vec4(0));
    GamePanelController::PlayDamagedEffectAction.Raise();
    // By 0.18 s the tint is about full, and 0.23 s later it is part way through fading.
    StepSeconds(0.18);
    EXPECT_NEAR(glm::distance(overlay.color, Hud().colorDamaged), 0, 0.02f);
    StepSeconds(0.23);
    const float fading = overlay.color.w;
    EXPECT_LT(fading, Hud().colorDamaged.w);
    GamePanelController::PlayDamagedEffectAction.Raise();
    Step();
    // One frame may move the alpha a little, hence the tolerance; a flash restarted from zero
    // would fall outside it unless the fade were nearly over.
    EXPECT_NEAR(overlay.color.w, fading, 0.05f) << "no jump to transparent";
    StepSeconds(1);
    EXPECT_EQ(overlay.color, glm::vec4(0));
}

TEST_F(GamePanelControllerTest, ALevelChangeShowsOneCaptionAndASecondChangeRestartsIt) {
    Build();
    Step();
    engine::RectTransform& up = *Hud().textLevelUpContainer;
    engine::RectTransform& down = *Hud().textLevelDownContainer;
    EXPECT_EQ(up.transform().localScale(), glm::vec3(0));
    GamePanelController::LevelUpTextAction.Raise(true);
    EXPECT_TRUE(up.gameObject().activeSelf());
    EXPECT_FALSE(down.gameObject().activeSelf());
    // At 0.18 s the caption has overshot to about 1.2 and reached its resting height; by 0.68 s it
    // is back at 1.
    StepSeconds(0.18);
    EXPECT_NEAR(up.transform().localScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(up.anchoredPosition.y, 0, 0.5f);
    StepSeconds(0.5);
    EXPECT_NEAR(up.transform().localScale().x, 1.0f, 0.01f) << "held still";

    // The up caption is still within its run here, so this raise has to hide it as well as show
    // the other.
    GamePanelController::LevelUpTextAction.Raise(false);
    EXPECT_FALSE(up.gameObject().activeSelf());
    EXPECT_TRUE(down.gameObject().activeSelf());
    EXPECT_EQ(down.anchoredPosition, glm::vec2(0, -50));
    StepSeconds(0.5);
    GamePanelController::LevelUpTextAction.Raise(false);  // again within its 1.2 s: from the start
    EXPECT_EQ(down.transform().localScale(), glm::vec3(0));
    EXPECT_EQ(down.anchoredPosition, glm::vec2(0, -50));
    // 1.5 s after the first down raise but 1.0 s after the second. Had the first run continued,
    // its 1.2 s would be over and the scale zero, so a scale above 0.5 proves the restart. The
    // further 0.3 s make 1.3 s, past the end of the second run.
    StepSeconds(1.0);
    EXPECT_GT(down.transform().localScale().x, 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(down.transform().localScale(), glm::vec3(0));
    EXPECT_TRUE(down.gameObject().activeSelf()) << "left active at scale zero";
}

TEST_F(GamePanelControllerTest, ShowingGrowsTheHintAndHidingResetsTheJoystick) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StepSeconds(0.3);
    EXPECT_EQ(world->ui.tutorial->transform().localScale(), glm::vec3(1));
    // Showing the panel when the hint is already full size must still end at scale 1, not grow it
    // further or leave it at zero.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);  // again at full size
    StepSeconds(0.3);
    EXPECT_EQ(world->ui.tutorial->transform().localScale(), glm::vec3(1));

    engine::FloatingJoystick& stick = *world->ui.joystick;
    const glm::vec2 p(540, 600);
    world->uiInput.PointerDown(p, 1);
    world->uiInput.PointerMove(p + glm::vec2(100, 0), 1);
    ASSERT_GT(stick.Horizontal(), 0);
    // The finger is still down, as no pointer-up was sent, so the stick has to be reset by the
    // hiding itself.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_FALSE(stick.background->gameObject().activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class HudSizeTest : public testing::InterfaceFixture {
protected:
    // Pixels per canvas unit the timer's text is drawn at on a screen of that size.
    float TimerPixelScale(glm::vec2 screen) {
        // The step after the resize lets the layout take up the new size before the draw list is
        // built.
        world->uiInput.SetScreenSize(screen);
        Step();
        for (const engine::UIDrawItem& item : world->uiInput.BuildDrawList()) {
            if (item.graphic == world->ui.gamePanel->timerText) return item.pixelScale;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // added and 0 returned.
        ADD_FAILURE() << "the timer is not drawn";
        return 0;
    }
};

TEST_F(HudSizeTest, TheHudIsSizedFromTheWindowsShorterSide) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    const float portrait = TimerPixelScale({540, 960});
    const float landscape = TimerPixelScale({1280, 720});
    const float tall = TimerPixelScale({1080, 1920});
    // The shorter sides are 540, 720 and 1080, giving ratios of 1.33 and 2. Sizing by width would
    // give 1280 / 540, about 2.37, for the landscape window.
    EXPECT_NEAR(landscape / portrait, 720.0f / 540.0f, 0.01f);
    EXPECT_NEAR(tall / portrait, 2.0f, 0.01f) << "portrait windows as before";
}

class TimeLeftTest : public testing::InterfaceFixture {
protected:
    GamePanelController& Hud() { return *world->ui.gamePanel; }
    float TimerScale() { return Hud().timerText->transform().localScale().x; }
};

// The HUD as built, through a whole level run out on the clock.
TEST_F(TimeLeftTest, TheLastTenSecondsTurnUrgentPulseAndTickOnceASecond) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    // Read before the level starts, as the color to compare with before the last ten seconds and
    // after the restart.
    const glm::vec4 calm = Hud().timerText->color;
    ASSERT_NE(calm, Hud().urgentColor);
    testing::Recorder<SoundType> sounds(SoundManager::PlaySomeSoundOnce);
    // Counts the clock ticks alone, since the recorder takes in whatever other sounds are played
    // through the action.
    const auto ticks = [&] {
        return std::count(sounds.calls.begin(), sounds.calls.end(),
                          std::tuple<SoundType>(SoundType::ClockTick));
    };
    GameManager::LevelStartAction.Raise();
    const int session = world->gameStorage.GameParameters().SessionDuration();
    // The first second goes at the start, then one a whole second later each.
    StepSeconds(session - 11.05);  // 11 s left
    // The text shows session - 1 less the whole seconds played: with a 60 s session, 48.95 s have
    // passed and 59 - 48 = 11.
    EXPECT_EQ(Hud().timerText->text, "00:11");
    EXPECT_EQ(Hud().timerText->color, calm);
    EXPECT_EQ(ticks(), 0);
    // The beat for 10 falls at session - 11 s, which is 0.05 s before the end of this wait, so the
    // pulse is caught while still large.
    StepSeconds(0.1);  // 10 s left, the beat just struck
    EXPECT_EQ(Hud().timerText->text, "00:10");
    EXPECT_EQ(Hud().timerText->color, Hud().urgentColor);
    EXPECT_EQ(ticks(), 1);
    EXPECT_GT(TimerScale(), 1.05f) << "a pulse";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(TimerScale(), 1.0f) << "settled before the next second";
    // Ends 0.35 s short of the full session and so 0.65 s past the loss, which comes at session -
    // 1 s.
    StepSeconds(10.0);
    EXPECT_EQ(Hud().timerText->text, "00:00");
    EXPECT_EQ(ticks(), 10) << "one a second, 10 to 1; the finish has its own sound";

    GameManager::LevelStartAction.Raise();  // the next level starts calm
    Step();
    EXPECT_EQ(Hud().timerText->color, calm);
}

}  // namespace
}  // namespace game
