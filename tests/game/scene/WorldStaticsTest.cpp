#include <gtest/gtest.h>

#include "game/audio/Metrica.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/opponents/ArrowObjectPool.h"
#include "game/opponents/BoxObjectPool.h"
#include "game/ui/UIController.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class WorldStaticsTest : public testing::GameFixture {};

// What a world sets in statics is gone with it, so a second world in the process starts from
// what the first one started from.
TEST_F(WorldStaticsTest, ASecondWorldStartsClean) {
    Build();
    Step(2);
    const size_t panels = UIController::InterfacePanels.size();
    ASSERT_GT(panels, 0u);
    ASSERT_NE(ArrowObjectPool::current, nullptr);
    ASSERT_NE(BoxObjectPool::current, nullptr);
    ASSERT_NE(VibrationController::vibrator, nullptr);
    ASSERT_NE(Metrica::sink, nullptr);
    // As a profile with its switches off leaves them.
    SoundManager::CanPlayMusic = false;
    SoundManager::CanPlaySounds = false;
    VibrationController::CanVibration = false;

    world.reset();
    EXPECT_TRUE(UIController::InterfacePanels.empty());
    EXPECT_EQ(ArrowObjectPool::current, nullptr);
    EXPECT_EQ(BoxObjectPool::current, nullptr);
    EXPECT_EQ(VibrationController::vibrator, nullptr);
    EXPECT_EQ(Metrica::sink, nullptr);
    EXPECT_TRUE(SoundManager::CanPlayMusic);
    EXPECT_TRUE(SoundManager::CanPlaySounds);
    EXPECT_TRUE(VibrationController::CanVibration);

    Build(2);
    Step(2);
    EXPECT_EQ(UIController::InterfacePanels.size(), panels);
    EXPECT_NE(ArrowObjectPool::current, nullptr);
    EXPECT_NE(BoxObjectPool::current, nullptr);
}

}  // namespace
}  // namespace game
