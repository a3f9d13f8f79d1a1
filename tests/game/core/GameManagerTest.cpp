/*
 * Runs the game manager inside a built world and watches its effects from outside: events, the
 * saved profile in the store, analytics records and vibration. The tests build the world, step
 * frames or raise lifecycle and level events, then inspect those sinks. The events are static and
 * outlive each world, so a listener made inside a test is removed before it goes out of scope.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class GameManagerTest : public testing::GameFixture {
protected:
    // Reads through world, so it can be called after Build and until world is reset; the reference
    // lives no longer than the world.
    const std::string& key() { return world->playerStorage.playerSaveKeyString; }
};

struct StartCounter {
    int starts = 0;
    void OnStart() { ++starts; }
};

TEST_F(GameManagerTest, FirstFrameClearsInGameAndRaisesGameStartOnce) {
    Build();
    StartCounter counter;
    GameManager::GameStartAction.Add(&counter, &StartCounter::OnStart);
    // Set beforehand so that the false seen below proves the flag was cleared, not merely left
    // alone.
    world->dependencyContainer.InGame = true;
    Step(3);
    EXPECT_EQ(counter.starts, 1);
    EXPECT_FALSE(world->dependencyContainer.InGame);
    GameManager::GameStartAction.Remove(&counter, &StartCounter::OnStart);
}

TEST_F(GameManagerTest, PausingSavesTheProfileAndResumingDoesNot) {
    Build();
    Step();
    world->playerStorage.LoadPlayer();
    world->scene.ApplicationPause(true);
    ASSERT_TRUE(store.Get(key()).has_value());
    // Removing the record means that anything found later must come from a new save.
    store.Remove(key());
    world->scene.ApplicationPause(false);
    EXPECT_FALSE(store.Get(key()).has_value());
    world->scene.ApplicationQuit();
    EXPECT_TRUE(store.Get(key()).has_value());
}

TEST_F(GameManagerTest, DeactivationAndTeardownSave) {
    Build();
    Step();
    world->playerStorage.LoadPlayer();
    world->gameManager->gameObject().SetActive(false);
    ASSERT_TRUE(store.Get(key()).has_value());
    store.Remove(key());
    world->gameManager->gameObject().SetActive(true);
    // Copied, because the reference from key() would dangle once world is reset, and the key is
    // still needed afterwards.
    const std::string saveKey = key();
    store.Remove(saveKey);
    world.reset();
    EXPECT_TRUE(store.Get(saveKey).has_value()) << "saved on destruction";
}

TEST_F(GameManagerTest, LevelTimeIsTruncatedAndReportsTheNumberOfTheLevelPlayed) {
    Build();
    Step();
    world->playerStorage.ConcretePlayer().PlayerCurrentMission = 4;
    GameManager::LevelStartAction.Raise();
    EXPECT_TRUE(world->dependencyContainer.InGame);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 0);
    // Truncation turns 0.9 seconds into "0"; rounding would give "1".
    StepSeconds(0.9);
    // The result panel may advance the number before the finish is reported.
    world->playerStorage.ConcretePlayer().PlayerCurrentMission = 5;
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    EXPECT_FALSE(world->dependencyContainer.InGame);

    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "level_start");
    EXPECT_EQ(analytics.events[0].params, (engine::AnalyticsParams{{"level_number", "4"}}));
    EXPECT_EQ(analytics.events[1].name, "level_finish");
    EXPECT_EQ(analytics.events[1].params,
              (engine::AnalyticsParams{{"level_number", "4"}, {"result", "lose"}, {"time", "0"}}));
    EXPECT_EQ(vibrator.calls(), (std::vector<long>{30}));
}

struct MusicProbe {
    int plays = 0;
    SoundType last = SoundType::None;
    bool conditionHolds = false;
    void Play(SoundType type, std::function<bool()> condition) {
        ++plays;
        last = type;
        // An empty std::function throws when called, so it is tested first. The condition is
        // evaluated while the event is being handled.
        conditionHolds = condition && condition();
    }
};

// A level of exactly N seconds of frames reports N seconds, not N - 1 for the clock's rounding.
TEST_F(GameManagerTest, ALevelOfWholeSecondsReportsThemWhole) {
    Build();
    // Starts the first level seven frames into the clock, so its start time is not a whole second.
    Step(7);
    for (const int seconds : {4, 59}) {
        analytics.events.clear();
        GameManager::LevelStartAction.Raise();
        // Sixty frames make a second, so the two lengths are 240 and 3540 frames.
        Step(seconds * 60);
        GameManager::LevelFinishAction.Raise(LevelResult::Lose);
        ASSERT_FALSE(analytics.events.empty());
        const auto& finish = analytics.events.back();
        ASSERT_EQ(finish.name, "level_finish");
        // The time is the third parameter, after level_number and result.
        EXPECT_EQ(finish.params[2],
                  (std::pair<std::string, std::string>{"time", std::to_string(seconds)}));
    }
}

TEST_F(GameManagerTest, ProfileLoadedStartsTheLobbyMelodyUntilStopped) {
    Build();
    MusicProbe probe;
    SoundManager::PlaySomeSoundContinuous.Add(&probe, &MusicProbe::Play);
    // No frame is stepped before the checks, so the melody has to be requested within LoadPlayer
    // itself.
    world->playerStorage.LoadPlayer();
    EXPECT_EQ(probe.plays, 1);
    EXPECT_EQ(probe.last, SoundType::MainMelody);
    EXPECT_TRUE(probe.conditionHolds);
    SoundManager::PlaySomeSoundContinuous.Remove(&probe, &MusicProbe::Play);
}

}  // namespace
}  // namespace game
