#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Enums.h"

namespace game {

class PlayerStorage;

// Opens the game, marks each level's start and end, starts the lobby music and saves the profile
// whenever the app may stop. Declared in core, with forward declarations only, because every
// folder listens to its events; defined in scene/, which sees the sound, analytics and profile.
class GameManager : public engine::Component {
public:
    static inline engine::Event<> GameStartAction{"GameManager.GameStartAction"};
    static inline engine::Event<> PlayerLoadedAction{"GameManager.PlayerLoadedAction"};
    static inline engine::Event<> LevelStartAction{"GameManager.LevelStartAction"};
    static inline engine::Event<> PrepareLevelAction{"GameManager.PrepareLevelAction"};
    // Raised through FinishLevelOnce, never directly.
    static inline engine::Event<LevelResult> LevelFinishAction{"GameManager.LevelFinishAction"};

    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;

    // In double, as the clock is kept, so that a level of whole seconds reports them whole.
    double startLevelTime = 0;

    // Ends the running level: a level finishes once. A finish while no level runs (a death
    // shrink or a timer ending after the level was already won or lost) is ignored, so the
    // result, the analytics record and the vibration are never raised twice.
    static void FinishLevelOnce(DependencyContainer& shared, LevelResult result);

    void StartLevel();
    void FinishLevel(LevelResult result);
    void PlayMusic();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The level number as it was when the level started: the result panel may already have
    // advanced the profile's number by the time the finish is reported.
    int startLevelNumber_ = 0;
};

}  // namespace game
