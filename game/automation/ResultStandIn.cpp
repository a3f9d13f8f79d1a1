/*
 * Watches InGame from frame to frame and, once a level has been over for the given wait, raises
 * the events that lead back to the lobby.
 */
#include "game/automation/ResultStandIn.h"

#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/opponents/EnemiesController.h"
#include "game/scene/GameWorld.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/UIController.h"

namespace game {

void ResultStandIn::Tick(double now, double waitSeconds) {
    const bool inGame = world_.dependencyContainer.InGame;
    // Only a change from true to false starts the wait, so a run that begins outside a level
    // triggers nothing.
    if (wasInGame_ && !inGame) finishedAt_ = now;
    wasInGame_ = inGame;
    if (finishedAt_ < 0 || now - finishedAt_ < waitSeconds) return;
    // Cleared before the panel checks, so each finished level gets one attempt even when a check
    // returns early.
    finishedAt_ = -1;
    for (const IInterfacePanel* panel : UIController::InterfacePanels) {
        if (panel->UIPanelType() == UIPanelType::LevelResult) return;  // a real one takes over
    }
    const GamePanelController* hud = world_.ui.gamePanel;
    if (!hud || !hud->panelContainer || !hud->panelContainer->activeInHierarchy()) return;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    GameManager::PrepareLevelAction.Raise();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    EnemiesController::ReservedAllEnemiesAction.Raise();
}

}  // namespace game
