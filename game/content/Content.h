#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/SoundsStorage.h"
#include "game/content/InterfaceContent.h"
#include "game/content/KrakenTemplateContent.h"
#include "game/content/LevelContent.h"
#include "game/content/SkinsContent.h"
#include "game/content/WorldContent.h"
#include "game/core/GameStorage.h"
#include "game/core/PlayerParams.h"
#include "game/opponents/EnemyStorage.h"
#include "game/skins/StoreStorage.h"

namespace game {

// Everything authored in assets/*.json, read and checked once at start-up.
struct Content {
    std::filesystem::path directory;
    GameStorage gameStorage;
    PlayerParams playerParams;
    std::string playerSaveKeyString;
    InterfaceContent ui;
    LevelContent level;
    SkinsContent skins;
    StoreStorage storeStorage;
    SoundsStorage sounds;
    EffectsContent effects;
    BoostersContent boosters;
    BossesContent bosses;
    std::vector<DressingContent> dressing;
    EnemyStorage enemyStorage;
    KrakenTemplateContent krakenTemplate;
    EnemyTemplateContent enemyTemplate;
};

// The assets folder the build was made from, where the game looks unless told otherwise.
std::filesystem::path DefaultContentDirectory();

struct ContentOptions {
    // A run that plays no sound needs each clip's length, not its samples: making them was most
    // of a headless start. Every file is read and checked either way.
    bool soundSamples = true;
};

// Reads every content file of the folder; a broken file throws ContentError.
Content LoadContent(const std::filesystem::path& directory, const ContentOptions& options = {});

}  // namespace game
