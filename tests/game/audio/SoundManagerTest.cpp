/*
 * Tests the sound manager in a small scene, driven through its static actions: play once, play in
 * a loop while a condition holds, or stop. Requests are served from a pool of ten sources, which
 * grows when none is free. A source is freed at its next periodic check and not at the moment its
 * clip ends, so the tests step the scene past that check before they expect silence. Stop requests
 * work at once, and music and sounds each have a switch.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/EventRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerDownTrigger.h"
#include "game/scene/BuildAudio.h"
#include "game/scene/GameWorld.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// Makes a clip of constant samples at 1000 a second, so a length of 8 s gives 8000 samples.
engine::AudioClipPtr Clip(const char* name, float seconds) {
    return std::make_shared<const engine::AudioClip>(
        name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

// A scene with just the sound manager, over the null backend: sources time their clips on the
// scene's real-time clock.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        // The lengths matter to the tests: the click ends before the first check of its source,
        // and the melody is shorter than the ten seconds it is later run for. NewSkin has no entry
        // on purpose, for the test of a missing one.
        sounds.someSounds = {
            {SoundType::ButtonClick, 0.6f, {Clip("click", 0.1f)}},
            {SoundType::MainMelody, 0.5f, {Clip("melody", 8.0f)}},
            {SoundType::Win, 0.8f, {Clip("win-a", 1), Clip("win-b", 1), Clip("win-c", 1)}},
        };
        manager = &BuildAudio(scene, sounds);
        scene.FlushCreated();
    }
    void TearDown() override {
        scene.Teardown();
        // Looked at after the teardown but before the reset, so that the scene itself has to have
        // removed its handlers.
        EXPECT_TRUE(engine::EventRegistry::NonEmpty().empty());
        ResetGameStatics();
    }
    // Steps in ticks of 10 ms. The 1e-9 absorbs the rounding error of the summed time: ten
    // additions of 0.01 can fall just short of 0.1 and would otherwise cause an eleventh step.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01)
            scene.Step(0.01);
    }
    int Busy(SoundType type) const {
        int n = 0;
        for (const AudioSourceObject* s : manager->audioSourceObjects)
            n += s->IsBusy && s->SourceSoundType == type;
        return n;
    }
    // A condition that never ends the loop, leaving that to a switch or a stop request.
    static std::function<bool()> Always() {
        return [] { return true; };
    }

    // Declared before the scene, so it is destroyed after it.
    SoundsStorage sounds;
    engine::Scene scene{7};
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, AOneShotIsFreedAtTheFirstCheckAfterItsClipEnds) {
    ASSERT_EQ(manager->audioSourceObjects.size(), 10u);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    const AudioSourceObject& source = *manager->audioSourceObjects[0];
    EXPECT_TRUE(source.IsBusy);
    EXPECT_FLOAT_EQ(source.audioSource->volume, 0.6f);
    Run(0.2);
    EXPECT_TRUE(source.IsBusy) << "the clip ended at 0.1 s, the next check is at 0.25 s";
    Run(0.1);
    EXPECT_FALSE(source.IsBusy);
    EXPECT_EQ(source.SourceSoundType, SoundType::None);
}

TEST_F(SoundManagerTest, ElevenOneShotsInOneFrameGrowThePoolToEleven) {
    // No step runs between the requests, so no source is freed: ten fill the pool and the eleventh
    // adds one.
    for (int i = 0; i < 11; ++i)
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    EXPECT_EQ(manager->audioSourceObjects.size(), 11u);
    EXPECT_EQ(Busy(SoundType::ButtonClick), 11);
    Run(0.5);
    EXPECT_EQ(Busy(SoundType::ButtonClick), 0);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    EXPECT_EQ(manager->audioSourceObjects.size(), 11u) << "a free source is reused";
}

TEST_F(SoundManagerTest, TheMelodyPlaysOnceWhileItsConditionHoldsAndTheMusicSwitchIsOn) {
    bool keep = true;
    // The condition reads the local by reference, so the loop has to end before the test returns;
    // clearing keep below sees to that.
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, [&keep] { return keep; });
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, Always());
    Run(0.1);
    EXPECT_EQ(Busy(SoundType::MainMelody), 1) << "the second request ends at once";
    EXPECT_TRUE(manager->audioSourceObjects[0]->audioSource->loop);
    Run(10);
    EXPECT_EQ(Busy(SoundType::MainMelody), 1) << "a loop outlasts its clip";
    keep = false;
    Run(0.3);
    EXPECT_EQ(Busy(SoundType::MainMelody), 0);

    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, Always());
    Run(0.1);
    // The condition still holds here, so only the switch can end the loop.
    SoundManager::CanPlayMusic = false;
    Run(0.3);
    EXPECT_EQ(Busy(SoundType::MainMelody), 0) << "the switch ends it at the next check";
}

TEST_F(SoundManagerTest, SwitchesGateMusicAndSoundsApart) {
    SoundManager::CanPlaySounds = false;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, Always());
    Run(0.05);
    EXPECT_EQ(Busy(SoundType::ButtonClick), 0);
    // The melody is ruled by the music switch, which is still on.
    EXPECT_EQ(Busy(SoundType::MainMelody), 1);
}

TEST_F(SoundManagerTest, StopRequestsSpareOrStopTheMelody) {
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, Always());
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::Win);
    Run(0.05);
    SoundManager::StopAllSoundWithoutMelodyNow.Raise();
    // Checked without a step in between: the stop works inside the raise.
    EXPECT_EQ(Busy(SoundType::Win), 0);
    EXPECT_EQ(Busy(SoundType::MainMelody), 1);
    SoundManager::StopAllSoundNow.Raise();
    EXPECT_EQ(Busy(SoundType::MainMelody), 0);

    SoundManager::PlaySomeSoundOnce.Raise(SoundType::Win);
    SoundManager::StopSomeSoundNow.Raise(SoundType::Win);
    EXPECT_EQ(Busy(SoundType::Win), 0);
}

TEST_F(SoundManagerTest, AnEntryWithThreeClipsPicksEachAboutAThird) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 900; ++i) {
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::Win);
        picks[manager->audioSourceObjects[0]->audioSource->clip->name]++;
        // Frees the source, so that the next round lands on source 0 again, where the pick is
        // read.
        SoundManager::StopAllSoundNow.Raise();
    }
    ASSERT_EQ(picks.size(), 3u);
    // 900 picks over three clips give 300 each. The standard deviation is about 14, so a margin of
    // 60 leaves a fair choice more than four deviations of room.
    for (const auto& [name, count] : picks)
        EXPECT_NEAR(count, 300, 60) << name;
}

TEST_F(SoundManagerTest, ASoundWithoutAnEntryLeavesTheSourceFree) {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::NewSkin);
    EXPECT_EQ(Busy(SoundType::NewSkin), 0);
    EXPECT_FALSE(manager->audioSourceObjects[0]->IsBusy);
}

using SoundInTheGameTest = testing::InterfaceFixture;

// The lobby melody starts with the profile and the play tap stops it, on the shipped sounds.
TEST_F(SoundInTheGameTest, TheLobbyMelodyPlaysUntilThePlayTap) {
    BuildToLobby();
    const auto melody = [&] { return world->soundManager->CheckSource(SoundType::MainMelody); };
    EXPECT_TRUE(melody());
    // Down and up at the centre of the same area make the tap; one step later the melody must be
    // gone.
    world->uiInput.PointerDown(Centre(*world->ui.playArea));
    world->uiInput.PointerUp(Centre(*world->ui.playArea));
    Step();
    EXPECT_FALSE(melody());
}

}  // namespace
}  // namespace game
