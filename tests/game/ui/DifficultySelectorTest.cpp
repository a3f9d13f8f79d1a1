#include "game/ui/DifficultySelector.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/DifficultySetting.h"
#include "game/ui/PausePanelController.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

class DifficultySelectorTest : public testing::LevelFixture {
protected:
    // A tap at the button's centre, through the same hit test as a finger's.
    void Press(const DifficultySelector& selector) {
        world->uiInput.Click(selector.button->gameObject()
                                 .GetComponent<engine::RectTransform>()
                                 ->GetScreenRect()
                                 .center());
    }
};

// The lobby's button cycles Classic, Normal, Hard, its caption the one in force, and each choice
// is stored at once; the pause overlay's button shows the same one.
TEST_F(DifficultySelectorTest, TheLobbysButtonCyclesAndStoresTheChoice) {
    BuildLobby();
    DifficultySelector& lobby = *world->ui.lobbyDifficulty;
    const std::pair<Difficulty, const char*> cycle[] = {{Difficulty::Normal, "NORMAL"},
                                                        {Difficulty::Hard, "HARD"},
                                                        {Difficulty::Classic, "CLASSIC"}};
    EXPECT_EQ(lobby.caption->text, "CLASSIC") << "the fixture plays Classic";
    for (const auto& [difficulty, caption] : cycle) {
        Press(lobby);
        Step();
        EXPECT_EQ(lobby.caption->text, caption);
        EXPECT_EQ(world->dependencyContainer.difficulty, difficulty);
        EXPECT_EQ(store.Get(DifficultySetting::kKey), kDifficultyNames.Name(difficulty));
    }
    Press(lobby);
    PausePanelController::TogglePauseAction.Raise();
    EXPECT_EQ(world->ui.pauseDifficulty->caption->text, "NORMAL");
}

// Chosen in the pause overlay during a level, the difficulty counts from the next level.
TEST_F(DifficultySelectorTest, AChoiceInThePauseOverlayCountsFromTheNextLevel) {
    BuildLobby();
    StartLevel();
    PausePanelController::TogglePauseAction.Raise();
    DifficultySelector& pause = *world->ui.pauseDifficulty;
    Press(pause);
    EXPECT_EQ(pause.caption->text, "NORMAL") << "shown at once, though the game stands still";
    EXPECT_EQ(world->dependencyContainer.difficulty, Difficulty::Normal);
    EXPECT_EQ(world->dependencyContainer.levelDifficulty, Difficulty::Classic);
    PausePanelController::TogglePauseAction.Raise();
    GameManager::FinishLevelOnce(world->dependencyContainer, LevelResult::Lose);
    StartLevel();
    EXPECT_EQ(world->dependencyContainer.levelDifficulty, Difficulty::Normal);
}

}  // namespace
}  // namespace game
