#pragma once

#include "game/content/Content.h"
#include "game/content/JsonReader.h"

namespace game {

// Fills the data records from their content files; friend of the records it fills.
class ContentReader {
public:
    static void ReadBalance(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the balance: level checks prop levels against MaxPlayerLevel.
    static void ReadLevel(const nlohmann::json& root, const std::string& file, Content& content);
    static void ReadSkins(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the skins: sells only skins a kraken wears, pictured by their icons.
    static void ReadStore(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the balance and the level: checks start levels and colours against them.
    static void ReadEnemies(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the enemies: Classic's row must be their own start levels.
    static void ReadDifficulty(const nlohmann::json& root, const std::string& file,
                               Content& content);
    // Synthesizes every clip from its recipe.
    // Without samples, each clip gets only its name, rate and length (see ContentOptions).
    static void ReadSounds(const nlohmann::json& root, const std::string& file, Content& content,
                           bool samples = true);
    static void ReadEffects(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the level: the boosters need places enough, the dressing lies in the arena.
    static void ReadBoosters(const nlohmann::json& root, const std::string& file, Content& content);
    // Read after the level, the balance and the enemies: boss points per layer for the number
    // of bosses, boss levels in range.
    static void ReadBosses(const nlohmann::json& root, const std::string& file, Content& content);
    static void ReadDressing(const nlohmann::json& root, const std::string& file, Content& content);

private:
    static void Read(JsonReader r, PlayerParams& p);
    static void Read(JsonReader r, GameParameters& p);
    static void Read(JsonReader r, GameBaseParameters& p);
};

}  // namespace game
