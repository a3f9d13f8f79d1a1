#include "game/content/ContentReader.h"

#include <cstdlib>

#include "game/content/InterfaceContentReader.h"

namespace game {

std::filesystem::path DefaultContentDirectory() {
    if (const char* env = std::getenv("ABYSS_CONTENT")) return env;
    return ABYSS_ASSETS_DIR;
}

void ContentReader::Read(JsonReader r, PlayerParams& p) {
    r.Read("BaseSpeed", p.baseSpeed);
    r.Read("SpeedMultiplier", p.speedMultiplier);
    r.Read("AnimationSpeedMultiplier", p.animationSpeedMultiplier);
    r.Read("CameraBaseOffset", p.cameraBaseOffset);
    r.Read("CameraMultiplierOffset", p.cameraMultiplierOffset);
    r.Read("BaseFog", p.baseFog);
    r.Read("FogMultiplier", p.fogMultiplier);
    r.Read("BasePlayerScale", p.basePlayerScale);
    r.Read("MultiplierPlayerScale", p.multiplierPlayerScale);
    r.Read("BaseTriggerScale", p.baseTriggerScale);
    r.Read("MultiplierTriggerScale", p.multiplierTriggerScale);
    r.Read("BasePlayerProgress", p.basePlayerProgress);
    r.Read("MultiplierPlayerProgress", p.multiplierPlayerProgress);
    r.Read("MaxPlayerLevel", p.maxPlayerLevel);
    r.Read("LevelToUpWorld", p.levelToUpWorld);
    r.Finish();
}

void ContentReader::Read(JsonReader r, GameParameters& p) {
    r.Read("SessionDuration", p.sessionDuration);
    r.Read("RewardMoneyCoin", p.rewardMoneyCoin);
    r.Read("RewardHealthFromEnemy", p.rewardHealthFromEnemy);
    r.Read("SpeedBoosterDuration", p.speedBoosterDuration);
    r.Read("SpeedBoosterForce", p.speedBoosterForce);
    r.Read("HealthBoosterReward", p.healthBoosterReward);
    r.Read("ShieldBoosterDuration", p.shieldBoosterDuration);
    r.Read("DelayToRestore", p.delayToRestore);
    r.Finish();
}

void ContentReader::Read(JsonReader r, GameBaseParameters& p) {
    r.Read("TimeToInteractUI", p.timeToInteractUI);
    r.Read("TimeToShowHiddenButton", p.timeToShowHiddenButton);
    r.Read("ReRateUsDelta", p.reRateUsDelta);
    r.Read("PlayerLevelToRateUs", p.playerLevelToRateUs);
    r.Read("PlayerLevelToInterstitial", p.playerLevelToInterstitial);
    r.Read("CoinReward", p.coinReward);
    r.Read("CoinRewardBoss", p.coinRewardBoss);
    r.Read("FormatingMoneyString", p.formatingMoneyString);
    r.Finish();
}

void ContentReader::ReadBalance(const nlohmann::json& root, const std::string& file,
                                Content& content) {
    JsonReader r(root, file, "");
    r.Read("playerSaveKeyString", content.playerSaveKeyString);
    if (content.playerSaveKeyString.empty()) r.Fail("playerSaveKeyString", "must not be empty");
    Read(r.Object("PlayerParams"), content.playerParams);
    Read(r.Object("GameParameters"), content.gameStorage.gameParameters);
    Read(r.Object("GameBaseParameters"), content.gameStorage.gameBaseParameters);
    content.gameStorage.worldSettings_.clear();
    r.Objects("worldSettings", [&](JsonReader& w) {
        WorldSetting s;
        w.Read("World", s.World, kWorldNames);
        w.Read("WorldSprite", s.WorldSprite);
        content.gameStorage.worldSettings_.push_back(s);
    });
    r.Finish();
}

Content LoadContent(const std::filesystem::path& directory) {
    Content content;
    content.directory = directory;
    const std::string balance = (directory / "balance.json").string();
    ContentReader::ReadBalance(JsonReader::ParseFile(balance, balance), balance, content);
    const std::string level = (directory / "level.json").string();
    ContentReader::ReadLevel(JsonReader::ParseFile(level, level), level, content);
    const std::string enemies = (directory / "enemies.json").string();
    ContentReader::ReadEnemies(JsonReader::ParseFile(enemies, enemies), enemies, content);
    const std::string skins = (directory / "skins.json").string();
    ContentReader::ReadSkins(JsonReader::ParseFile(skins, skins), skins, content);
    const std::string store = (directory / "store.json").string();
    ContentReader::ReadStore(JsonReader::ParseFile(store, store), store, content);
    const std::string sounds = (directory / "sounds.json").string();
    ContentReader::ReadSounds(JsonReader::ParseFile(sounds, sounds), sounds, content);
    // Read last, so that a broken file of the level or the balance is reported first.
    const std::string ui = (directory / "ui.json").string();
    ReadInterfaceContent(JsonReader::ParseFile(ui, ui), ui, content.ui);
    return content;
}

}  // namespace game
