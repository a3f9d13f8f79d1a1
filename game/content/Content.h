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

// Reads every content file of the folder; a broken file throws ContentError.
Content LoadContent(const std::filesystem::path& directory);

}  // namespace game
