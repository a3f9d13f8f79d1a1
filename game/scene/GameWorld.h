#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/scene/Scene.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundsStorage.h"
#include "game/content/Content.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/opponents/EnemyStorage.h"
#include "game/player/GameStorage.h"
#include "game/profile/DifficultySetting.h"
#include "game/profile/PlayerNickname.h"
#include "game/profile/PlayerStorage.h"
#include "game/scene/BuildInterface.h"
#include "game/scene/BuildLevel.h"
#include "game/scene/BuildWorld.h"
#include "game/skins/StoreStorage.h"
#include "game/world/BoostersStorage.h"

namespace game {

class EnemiesController;

// What the device gives the game. Owned by the caller; must outlive the world.
struct GameServices {
    engine::KeyValueStore* store = nullptr;
    engine::AnalyticsSink* analytics = nullptr;
    engine::Vibrator* vibrator = nullptr;
    engine::UrlOpener* urlOpener = nullptr;
    std::ostream* warnings = nullptr;
};

// The one game scene and the data assets it references, built from content the way an editor
// would have authored it. The data assets outlive the scene: it is torn down first.
class GameWorld {
public:
    GameWorld(const Content& content, const GameServices& services, uint64_t seed = 1);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    DependencyContainer dependencyContainer;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    PlayerNickname nickname;
    // The player's stored choice, put on dependencyContainer.difficulty.
    DifficultySetting difficulty;
    SoundsStorage soundsStorage;
    BoostersStorage boostersStorage;
    EnemyStorage enemyStorage;
    StoreStorage storeStorage;
    // Before the scene: its animation sets outlive the animators that point at them.
    LevelScene level;
    WorldObjects worldObjects;
    engine::Scene scene;
    // Pointer input and the draw list of the scene's canvases.
    engine::EventSystem uiInput{scene};

    // One frame of a windowed run: the scene steps unless the pause overlay holds the game
    // still.
    void Frame(double realSeconds);
    bool StandsStill() const;

    GameManager* gameManager = nullptr;
    EnemiesController* enemiesController = nullptr;
    SoundManager* soundManager = nullptr;
    InterfaceObjects ui;
};

// The one place every static of the game is reset: the bus's events and their observer, the
// vibration and sound switches, the vibrator, the analytics and debug sinks, the panel list, the
// two marker pools and the kraken signals. A new static is reset here too.
void ResetGameStatics();

}  // namespace game
