/*
 * Assembles the whole game: the constructor connects the data assets to the device services,
 * builds the scene part by part and loads the stored difficulty and nickname. The order matters,
 * as later builders read what earlier ones left in the world. Frame then advances the scene unless
 * the pause panel holds it, and the destructor tears the scene down before the data it points at.
 * Some services are reached through statics, which the constructor sets and the destructor clears.
 */
#include "game/scene/GameWorld.h"

#include "engine/core/EventRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/audio/Metrica.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/core/DebugLog.h"
#include "game/core/KrakenSignals.h"
#include "game/opponents/ArrowObjectPool.h"
#include "game/opponents/BoxObjectPool.h"
#include "game/player/KrakenData.h"
#include "game/player/PlayerController.h"
#include "game/scene/BuildAudio.h"
#include "game/scene/BuildEnemies.h"
#include "game/scene/BuildLeaderboard.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

GameManager& BuildGameFlow(engine::Scene& scene, GameWorld& world) {
    GameManager& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
    gm.playerStorageSO = &world.playerStorage;
    gm.dependencyContainerSO = &world.dependencyContainer;
    return gm;
}

}  // namespace

GameWorld::GameWorld(const Content& content, const GameServices& services, uint64_t seed)
    : gameStorage(content.gameStorage),
      soundsStorage(content.sounds),
      enemyStorage(content.enemyStorage),
      storeStorage(content.storeStorage),
      scene(seed) {
    // The scene and this shuffle share one seed.
    dependencyContainer.SeedShuffle(seed);
    playerStorage.gameStorageSO = &gameStorage;
    playerStorage.playerSaveKeyString = content.playerSaveKeyString;
    playerStorage.SetPlayerParams(content.playerParams);
    playerStorage.store = services.store;
    playerStorage.warnings = services.warnings;
    playerStorage.ConcretePlayer().AttachTweens(&scene.tweens);
    difficulty.store = services.store;
    difficulty.warnings = services.warnings;
    difficulty.target = &dependencyContainer.difficulty;
    // Loaded once its store and target are set, and before the scene is built, so the builders
    // already see the stored choice.
    difficulty.Load();
    // Statics are shared by the whole process, and the services behind them belong to the caller,
    // so the destructor has to clear them again.
    VibrationController::vibrator = services.vibrator;
    Metrica::sink = services.analytics;

    gameManager = &BuildGameFlow(scene, *this);
    soundManager = &BuildAudio(scene, soundsStorage);
    // Must be stored in the member before BuildWorld runs, because that reads the boss and booster
    // spawn points from world.level.
    level = BuildLevel(scene, *this, content);
    worldObjects = BuildWorld(scene, *this, content, services.warnings);
    enemiesController = &BuildEnemies(scene, *this, content);
    BuildLeaderboard(scene, dependencyContainer);
    InterfaceAssets uiAssets{&dependencyContainer, &gameStorage, &playerStorage,
                             services.urlOpener};
    uiAssets.storeStorage = &storeStorage;
    uiAssets.nickname = &nickname;
    uiAssets.difficulty = &difficulty;
    BuildCameras(scene, content.ui, uiAssets, ui);
    BuildInterface(scene, content.ui, uiAssets, ui);
    level.joystick = ui.joystick;
    nickname.store = services.store;
    nickname.warnings = services.warnings;
    // The controller finds its record only when it wakes.
    nickname.player = level.playerController->gameObject().GetComponent<KrakenData>();
    nickname.Load();
    // Comes last, when the pointers between the parts are in place.
    scene.FlushCreated();
}

GameWorld::~GameWorld() {
    // Done by hand while every member is still alive. Left to the member destructors, the scene
    // would go only after ui and uiInput, which are declared after it.
    scene.Teardown();
    // The panels died with the scene.
    UIController::InterfacePanels.clear();
    VibrationController::vibrator = nullptr;
    Metrica::sink = nullptr;
}

void GameWorld::Frame(double realSeconds) {
    // Time spent paused is dropped, not saved up: after a ten-second pause the scene goes on with
    // just the next frame's seconds.
    if (!StandsStill()) scene.Step(realSeconds);
}

// Without a pause panel the game counts as running.
bool GameWorld::StandsStill() const {
    return ui.pausePanel && ui.pausePanel->IsPaused();
}

// Meant for the time between worlds: a world still running would lose its event subscriptions and
// its vibrator.
void ResetGameStatics() {
    engine::EventRegistry::ClearAll();
    engine::EventRegistry::SetObserver(nullptr);
    VibrationController::CanVibration = true;
    VibrationController::vibrator = nullptr;
    SoundManager::CanPlayMusic = true;
    SoundManager::CanPlaySounds = true;
    Metrica::sink = nullptr;
    DebugLog::sink = nullptr;
    UIController::InterfacePanels.clear();
    ArrowObjectPool::current = nullptr;
    BoxObjectPool::current = nullptr;
    ResetKrakenSignals();
}

}  // namespace game
