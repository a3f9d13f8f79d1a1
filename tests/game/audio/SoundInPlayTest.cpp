/*
 * Plays levels in a real game world and checks their sounds from two sides: what was asked for, as
 * a recorder hears it on SoundManager::PlaySomeSoundOnce, and what the sound manager's sources are
 * busy with. Tests begin with Lobby(), which builds the world and then attaches the recorder;
 * those that count raises call Clear() before the moment they measure. A body that goes through
 * several worlds ends each with Close(). With the sound switch off the two sides part: a sound is
 * still raised, but no source plays it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersController.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/InfoBarController.h"
#include "tests/game/player/LevelFixture.h"
#include "tests/game/support/Recorder.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::Recorder;

// The sounds of a level, on the real scene: what raises them and that the profile's switches
// keep them silent.
class SoundInPlayTest : public LevelFixture {
protected:
    // Sources playing that sound now.
    int Playing(SoundType type) const {
        // The condition adds as 0 or 1, so two busy sources with the same sound count as 2.
        int n = 0;
        for (const AudioSourceObject* s : world->soundManager->audioSourceObjects)
            n += s->IsBusy && s->SourceSoundType == type;
        return n;
    }
    // Requests heard since the last Clear(), whether or not a source took them up; the recorder
    // must exist, so Lobby() comes first.
    int Raised(SoundType type) const {
        int n = 0;
        for (const auto& [t] : recorder->calls)
            n += t == type;
        return n;
    }
    // The profile's switches, as the info bar's settings leave them.
    void Switches(bool music, bool sounds) {
        Player& p = world->playerStorage.ConcretePlayer();
        p.SetMusicStatus(music);
        p.SetSoundStatus(sounds);
        world->playerStorage.ApplyPlayerSettings();
    }
    // The first booster in use on LevelStage::Down, or null when there is none, so callers assert
    // before following the pointer.
    Booster* PlacedBooster() {
        for (Booster* b : world->worldObjects.boostersController->boostesPool.Pool()) {
            if (b->IsBusy && b->LevelStage == LevelStage::Down) return b;
        }
        return nullptr;
    }

    // Listens from the lobby on: building the world clears every handler.
    GameWorld& Lobby() {
        BuildLobby();
        StepSeconds(0.6);  // the boosters placed
        // Replaces any earlier recorder, so the calls start empty and nothing raised while the
        // boosters were being placed is counted.
        recorder.emplace(SoundManager::PlaySomeSoundOnce);
        return *world;
    }
    // Ends one world inside a test body so that Lobby() can build the next. The recorder goes
    // before the world, the reverse of the order in Lobby().
    void Close() {
        recorder.reset();
        world.reset();
        ResetGameStatics();
    }
    void TearDown() override {
        recorder.reset();
        LevelFixture::TearDown();
    }
    void Clear() { recorder->calls.clear(); }

    std::optional<Recorder<SoundType>> recorder;
};

TEST_F(SoundInPlayTest, TheLevelsMusicPlaysWhileTheLevelRunsAndEndsAfterTheFinish) {
    Lobby();
    StartLevel();
    StepSeconds(1.0);
    EXPECT_EQ(Playing(SoundType::MainMelodyInGame), 1);
    GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Win);
    // Long enough for the music to notice the finish, short enough for the result's sound to be
    // still playing.
    StepSeconds(0.3);
    EXPECT_EQ(Playing(SoundType::MainMelodyInGame), 0) << "gone at its next check";
    EXPECT_EQ(Playing(SoundType::Win), 1) << "the result's sound plays on";
}

TEST_F(SoundInPlayTest, TheFinishSoundsTheResultOnce) {
    for (const LevelResult result : {LevelResult::Win, LevelResult::Lose}) {
        Lobby();
        StartLevel();
        Clear();
        GameManager::FinishLevelOnce(world->dependencyContainer, result);
        // The repeat must add nothing: the total of 1 below also rules out a raise of some other
        // sound.
        GameManager::FinishLevelOnce(world->dependencyContainer, result);
        const SoundType expected = result == LevelResult::Win ? SoundType::Win : SoundType::Lose;
        EXPECT_EQ(Raised(expected), 1) << ToString(result);
        EXPECT_EQ(recorder->calls.size(), 1u) << ToString(result);
        EXPECT_EQ(Playing(expected), 1) << ToString(result);
        Close();
    }
}

TEST_F(SoundInPlayTest, APlayerBiteSoundsOncePerThingEaten) {
    Lobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(1);
    PlaceBeside(prop);
    Clear();
    Step(3);
    // Tells a bite that never happened apart from one that made no sound.
    ASSERT_TRUE(prop.IsDestructed());
    EXPECT_EQ(Raised(SoundType::Bite), 1);
    EXPECT_EQ(Playing(SoundType::Bite), 1);
}

TEST_F(SoundInPlayTest, TakingABoosterSoundsItsPickUp) {
    Lobby();
    Booster* b = PlacedBooster();
    ASSERT_TRUE(b);
    StartLevel();
    data().Level = 2;
    // The new level is written and announced by hand, as no growth leads up to it here.
    PlayerController::PlayerLevelChangedAction.Raise(2);
    StepSeconds(0.3);
    Clear();
    player().transform().SetPosition(b->transform().position());
    Step(2);
    EXPECT_EQ(Raised(SoundType::BoosterPickUp), 1);
    EXPECT_EQ(Playing(SoundType::BoosterPickUp), 1);
}

TEST_F(SoundInPlayTest, CoinsChimeAsTheyReachTheCounterNotAsTheyLeave) {
    Lobby();
    Clear();
    InfoBarController::ShowCoinsAnimationUIAction.Raise(glm::vec2(400, 300), 30, 10);
    StepSeconds(0.3);
    // Checked 0.3 s into the flight and again at 1.8 s; the second count covers both stretches,
    // since nothing is cleared between them.
    EXPECT_EQ(Raised(SoundType::PickUpCoin), 0) << "the icons are still growing";
    StepSeconds(1.5);
    const int chimes = Raised(SoundType::PickUpCoin);
    EXPECT_GE(chimes, 2) << "a flight of ten icons chimes more than once";
    EXPECT_LT(chimes, 10) << "but not once per icon landing a fixed step apart";
}

TEST_F(SoundInPlayTest, ANewSkinInTheProfileSoundsOnceAndAnOwnedOneDoesNot) {
    Lobby();
    Player& p = world->playerStorage.ConcretePlayer();
    Clear();
    p.AddNewSkin(SkinType::Skin_Level_01);
    p.AddNewSkin(SkinType::Skin_Level_01);
    EXPECT_EQ(Raised(SoundType::NewSkin), 1);
    EXPECT_EQ(Playing(SoundType::NewSkin), 1);
    // No step runs from here to the end, so the first skin's source is still busy: a count of 1
    // means nothing was added, 2 would mean the second skin sounded.
    Switches(true, false);
    p.AddNewSkin(SkinType::Skin_Level_02);
    EXPECT_EQ(Playing(SoundType::NewSkin), 1) << "the sound switch keeps the second one silent";
}

// Each sound of play, with the switches off: nothing sounds. Music off alone keeps the level's
// music, which counts as a sound effect.
TEST_F(SoundInPlayTest, TheProfilesSoundSwitchSilencesEverySoundOfPlay) {
    struct Case {
        const char* moment;
        SoundType type;
        std::function<void()> raise;
    };
    // The level's own entry raises nothing, because StartLevel() has already set the music going.
    const Case cases[] = {
        {"level", SoundType::MainMelodyInGame, [] {}},
        {"win", SoundType::Win,
         [this] { GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Win); }},
        {"lose", SoundType::Lose,
         [this] { GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Lose); }},
        {"bite", SoundType::Bite,
         [this] {
             PropsObject& prop = IsolatedProp(1);
             PlaceBeside(prop);
             Step(3);
         }},
        {"coin", SoundType::PickUpCoin,
         [this] {
             InfoBarController::ShowCoinsAnimationUIAction.Raise(glm::vec2(400, 300), 30, 10);
             // Playing() needs a chime still sounding at this moment, so the wait has to end after
             // the first icons land but before their chimes die away.
             StepSeconds(0.95);
         }},
        {"booster", SoundType::BoosterPickUp,
         [this] {
             Booster* b = PlacedBooster();
             // Leaves only this lambda, not the test; the loop goes on to its checks and Close().
             ASSERT_TRUE(b);
             data().Level = 2;
             PlayerController::PlayerLevelChangedAction.Raise(2);
             StepSeconds(0.3);
             player().transform().SetPosition(b->transform().position());
             Step(2);
         }},
    };
    for (const Case& c : cases) {
        for (const bool sounds : {false, true}) {
            Lobby();
            // Set before StartLevel(), so the level's music starts under these switches too. Music
            // stays off in both rounds, leaving the sound switch as the one difference.
            Switches(/*music=*/false, sounds);
            StartLevel();
            Clear();
            c.raise();
            EXPECT_EQ(Playing(c.type) > 0, sounds) << c.moment << " with sounds " << sounds;
            // The music starts ahead of Clear(), so the recorder has no raise of it to show here.
            if (c.type != SoundType::MainMelodyInGame) {
                EXPECT_GE(Raised(c.type), 1) << c.moment << ": raised either way";
            }
            Close();
        }
    }
}

}  // namespace
}  // namespace game
