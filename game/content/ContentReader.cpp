/*
 * Turns the content folder's JSON files into a single Content record. LoadContent parses one file
 * at a time and hands its root to the matching reader, in an order that lets later files be
 * checked against values stored by earlier ones. The balance readers here pair each number with
 * the range it may take and end with Finish. A broken value throws, so the caller gets a complete
 * Content or none.
 */
#include "game/content/ContentReader.h"

#include <cstdlib>

#include "game/content/InterfaceContentReader.h"
#include "game/core/DependencyContainer.h"

namespace game {

// ABYSS_CONTENT in the environment wins over the folder built in as ABYSS_ASSETS_DIR. A variable
// that is set but empty still counts and gives an empty path.
std::filesystem::path DefaultContentDirectory() {
    if (const char* env = std::getenv("ABYSS_CONTENT")) return env;
    return ABYSS_ASSETS_DIR;
}

// Bounds wide enough for any tuning and narrow enough that the arithmetic of play stays in
// range: a speed of 1e30 or a reward of 2e9 coins is a typing mistake, not a design.
void ContentReader::Read(JsonReader r, PlayerParams& p) {
    const int top = DependencyContainer::MAX_PLAYER_LEVEL;
    r.Read("BaseSpeed", p.baseSpeed, Range::Positive(1000));
    r.Read("SpeedMultiplier", p.speedMultiplier, Range::NonNegative(100));
    r.Read(
        "MaxPlayerLevel", p.maxPlayerLevel,
        Range::Between(1, top).Because("the level bar shows " + std::to_string(top) + " levels"));
    // Must be read before the fields below, whose limits depend on it. Its own lower bound of 1
    // keeps 1.0 / max from dividing by zero. With a MaxPlayerLevel of 10 the animation multiplier
    // may reach 0.1, since 1 - 0.1 x 10 = 0.
    const int max = p.maxPlayerLevel;
    // The movement blend's upper bound 1 - AnimationSpeedMultiplier x level stays >= 0.
    r.Read("AnimationSpeedMultiplier", p.animationSpeedMultiplier,
           Range::NonNegative(1.0 / max).Because("1 / MaxPlayerLevel"));
    r.Read("CameraBaseOffset", p.cameraBaseOffset, Range::Between(-1000, 1000));
    r.Read("CameraMultiplierOffset", p.cameraMultiplierOffset, Range::Between(-100, 100));
    r.Read("BaseFog", p.baseFog, Range::Fraction());
    r.Read("FogMultiplier", p.fogMultiplier, Range::Fraction());
    // The base scale has to be above zero while its multiplier may be 0, so a file can switch off
    // the multiplier's part but cannot author a player of no size. The trigger scale follows the
    // same rule.
    r.Read("BasePlayerScale", p.basePlayerScale, Range::Positive(100));
    r.Read("MultiplierPlayerScale", p.multiplierPlayerScale, Range::NonNegative(100));
    r.Read("BaseTriggerScale", p.baseTriggerScale, Range::Positive(100));
    r.Read("MultiplierTriggerScale", p.multiplierTriggerScale, Range::NonNegative(100));
    // Both factors of the progress a prop gives: zero would leave every kraken at level 0.
    r.Read("BasePlayerProgress", p.basePlayerProgress, Range::Positive(100));
    r.Read("MultiplierPlayerProgress", p.multiplierPlayerProgress, Range::Positive(100));
    r.Read("LevelToUpWorld", p.levelToUpWorld, Range::Between(1, max).Because("MaxPlayerLevel"));
    r.Finish();
}

void ContentReader::Read(JsonReader r, GameParameters& p) {
    // Shared by both booster durations and the restore delay: above zero, up to an hour.
    const Range seconds = Range::Positive(3600);
    r.Read("SessionDuration", p.sessionDuration,
           Range::Between(1, 3600).Because("whole seconds of a level"));
    r.Read("RewardMoneyCoin", p.rewardMoneyCoin, Range::Between(0, 1000000));
    r.Read("RewardHealthFromEnemy", p.rewardHealthFromEnemy, Range::NonNegative(100));
    r.Read("SpeedBoosterDuration", p.speedBoosterDuration, seconds);
    r.Read("SpeedBoosterForce", p.speedBoosterForce, Range::Positive(100));
    r.Read("HealthBoosterReward", p.healthBoosterReward, Range::NonNegative(100));
    r.Read("ShieldBoosterDuration", p.shieldBoosterDuration, seconds);
    r.Read("DelayToRestore", p.delayToRestore, seconds);
    r.Finish();
}

void ContentReader::Read(JsonReader r, GameBaseParameters& p) {
    r.Read("TimeToInteractUI", p.timeToInteractUI, Range::Positive(60));
    r.Read("TimeToShowHiddenButton", p.timeToShowHiddenButton, Range::NonNegative(3600));
    // The upper bound is 3650 x 86400 = 315,360,000, which still fits a 32-bit int.
    r.Read("ReRateUsDelta", p.reRateUsDelta,
           Range::Between(0, 3650 * 86400).Because("seconds, up to ten years"));
    r.Read("PlayerLevelToRateUs", p.playerLevelToRateUs, Range::Between(1, 1000000));
    r.Read("PlayerLevelToInterstitial", p.playerLevelToInterstitial, Range::Between(1, 1000000));
    // A coin balance is a 32-bit count: rewards stay far below what could overflow it.
    r.Read("CoinReward", p.coinReward, Range::Between(0, 1000000));
    r.Read("CoinRewardBoss", p.coinRewardBoss, Range::Between(0, 1000000));
    r.ReadName("FormatingMoneyString", p.formatingMoneyString);
    r.Finish();
}

void ContentReader::ReadBalance(const nlohmann::json& root, const std::string& file,
                                Content& content) {
    JsonReader r(root, file, "");
    r.ReadName("playerSaveKeyString", content.playerSaveKeyString);
    Read(r.Object("PlayerParams"), content.playerParams);
    Read(r.Object("GameParameters"), content.gameStorage.gameParameters);
    Read(r.Object("GameBaseParameters"), content.gameStorage.gameBaseParameters);
    // The rows are appended below, so worlds left from an earlier read would otherwise stay in
    // front of the new ones.
    content.gameStorage.worldSettings_.clear();
    UniqueNames worlds;
    r.Objects(
        "worldSettings",
        [&](JsonReader& w) {
            WorldSetting s;
            w.Read("World", s.World, kWorldNames);
            // None marks the absence of a world, so a row that yields it has nothing to configure
            // and is refused.
            if (s.World == World::None) w.Expected("World", "City, Desert or Water");
            w.Label(std::string(ToString(s.World)));
            worlds.Add(w, "World", std::string(ToString(s.World)));
            w.ReadName("WorldSprite", s.WorldSprite);
            content.gameStorage.worldSettings_.push_back(s);
        },
        1);
    r.Finish();
}

// The order of the calls matters: the balance supplies MaxPlayerLevel, the level supplies spawn
// points, the skins come before the store, and the enemies before the bosses and the difficulties.
// A new file that depends on another belongs after it.
Content LoadContent(const std::filesystem::path& directory, const ContentOptions& options) {
    // With an error_code these filesystem calls return false instead of throwing, so a folder that
    // cannot be examined also ends in a ContentError.
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        const bool exists = std::filesystem::exists(directory, ec);
        // The empty path drops the field part, and the message reads as the folder followed by the
        // problem.
        throw ContentError(directory.string(), "",
                           exists ? "is not a folder; expected the content folder"
                                  : "no such content folder (give --content the folder that "
                                    "holds balance.json)");
    }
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
    ContentReader::ReadSounds(JsonReader::ParseFile(sounds, sounds), sounds, content,
                              options.soundSamples);
    const std::string effects = (directory / "effects.json").string();
    ContentReader::ReadEffects(JsonReader::ParseFile(effects, effects), effects, content);
    const std::string boosters = (directory / "boosters.json").string();
    ContentReader::ReadBoosters(JsonReader::ParseFile(boosters, boosters), boosters, content);
    const std::string bosses = (directory / "bosses.json").string();
    ContentReader::ReadBosses(JsonReader::ParseFile(bosses, bosses), bosses, content);
    const std::string dressing = (directory / "dressing.json").string();
    ContentReader::ReadDressing(JsonReader::ParseFile(dressing, dressing), dressing, content);
    // Draws on three earlier files: MaxPlayerLevel, the enemy spawn points and the enemy storage.
    // If the spawn points were still empty, the bot limit would come out as 0.
    const std::string difficulty = (directory / "difficulty.json").string();
    ContentReader::ReadDifficulty(JsonReader::ParseFile(difficulty, difficulty), difficulty,
                                  content);
    // Read last, so that a broken file of the level or the balance is reported first.
    const std::string ui = (directory / "ui.json").string();
    ReadInterfaceContent(JsonReader::ParseFile(ui, ui), ui, content.ui);
    return content;
}

}  // namespace game
