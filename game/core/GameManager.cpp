#include "game/core/GameManager.h"

#include "engine/scene/Scene.h"
#include "game/audio/Metrica.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/profile/PlayerStorage.h"

namespace game {

void GameManager::OnEnable() {
    LevelStartAction.Add(this, &GameManager::StartLevel);
    LevelFinishAction.Add(this, &GameManager::FinishLevel);
    PlayerLoadedAction.Add(this, &GameManager::PlayMusic);
}

void GameManager::OnDisable() {
    LevelStartAction.Remove(this, &GameManager::StartLevel);
    LevelFinishAction.Remove(this, &GameManager::FinishLevel);
    PlayerLoadedAction.Remove(this, &GameManager::PlayMusic);
    playerStorageSO->SavePlayer();
}

void GameManager::Start() {
    scene().tweens.SetCapacity(2500, 100);
    dependencyContainerSO->InGame = false;
    GameStartAction.Raise();
}

void GameManager::PlayMusic() {
    static const std::function<bool()> always = [] { return true; };
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, always);
}

void GameManager::StartLevel() {
    dependencyContainerSO->RewardedCoins = 0;
    // Before the other handlers of the start: GameManager is the first object of the scene.
    dependencyContainerSO->levelDifficulty = dependencyContainerSO->difficulty;
    dependencyContainerSO->timeRanOut = false;
    startLevelNumber_ = playerStorageSO->ConcretePlayer().PlayerCurrentMission;
    Metrica::StartLevelEvent(startLevelNumber_);
    startLevelTime = scene().time.timeAsDouble();
    dependencyContainerSO->InGame = true;
    // The level's own music lasts while the level runs; its loop ends at its next check after
    // the finish, without a stop request that could cut the result's sound on a reused source.
    DependencyContainer* shared = dependencyContainerSO;
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelodyInGame,
                                                [shared] { return shared->InGame; });
}

void GameManager::FinishLevelOnce(DependencyContainer& shared, LevelResult result) {
    if (!shared.InGame) return;
    // Cleared before the handlers run, so nothing they set off can finish the level again.
    shared.InGame = false;
    LevelFinishAction.Raise(result);
}

void GameManager::FinishLevel(LevelResult result) {
    const int seconds = engine::WholeSeconds(scene().time.timeAsDouble() - startLevelTime);
    Metrica::EndLevelEvent(startLevelNumber_, result, seconds);
    VibrationController::Vibrate(30);
    SoundManager::PlaySomeSoundOnce.Raise(result == LevelResult::Win ? SoundType::Win
                                                                     : SoundType::Lose);
    dependencyContainerSO->InGame = false;
}

void GameManager::OnDestroy() {
    playerStorageSO->SavePlayer();
}

void GameManager::OnApplicationPause(bool paused) {
    // Resuming passes false and saves nothing.
    if (paused) playerStorageSO->SavePlayer();
}

void GameManager::OnApplicationQuit() {
    playerStorageSO->SavePlayer();
}

}  // namespace game
