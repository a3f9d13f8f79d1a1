/*
 * Checks the shipped content from two sides: that boss levels suit the player's progress through
 * each layer, and that the loader rejects damaged JSON with a message that helps to find the
 * mistake. The first test loads the default directory once and compares each boss with the player
 * levels at which its layer begins and ends. The second walks a table of edits: for each row it
 * copies the shipped files to a temporary directory, damages one of them, loads the copy and
 * matches the text of the ContentError.
 */
#include "game/content/WorldContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "game/content/ContentError.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

TEST(WorldContentTest, BossesAreAThreatEarlyAndAPrizeLateInTheirLayer) {
    const Content c = LoadContent(DefaultContentDirectory());
    // Both player thresholds are lowered by one before they are compared with boss levels, so a
    // MaxPlayerLevel of 10 makes 9 the last level of the upper layer.
    const int surfacing = c.playerParams.LevelToUpWorld() - 1;
    for (const BossContent& b : c.bosses.bosses) {
        SCOPED_TRACE(std::string(ToString(b.bossType)));
        // On entering the layer no boss is food and the biggest ones knock the kraken back.
        const int first = b.levelStage == LevelStage::Down ? 0 : surfacing;
        const int last =
            b.levelStage == LevelStage::Down ? surfacing : c.playerParams.MaxPlayerLevel() - 1;
        EXPECT_GE(b.MinBossLevel, first + 1) << "no boss is food on entering the layer";
        // MaxBossLevel is exclusive, so the biggest boss has level MaxBossLevel - 1. In the Down
        // layer first is 0, which asks for a smallest boss of at least level 1 and a biggest one
        // of at least level 2.
        EXPECT_GE(b.MaxBossLevel - 1, first + 2) << "a threat on entering the layer";
        // And the biggest one must be edible before the layer is left or the level won.
        EXPECT_LE(b.MaxBossLevel - 1, last) << "a prize before the layer ends";
    }
}

TEST(WorldContentTest, BrokenEffectBoosterBossOrDressingFilesNameTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* file;
        // Edits the parsed JSON in place before it is written to the copy, so a row states just
        // its one deviation from the shipped content.
        std::function<void(nlohmann::json&)> damage;
        const char* message;
    };
    // The rows rely on the order and counts of the shipped files: erasing particleTemplates[1] has
    // to remove KrakenDead, and 13 boosters have to exceed the 12 spawn points. Reordering or
    // extending that content means updating the rows.
    const Case cases[] = {
        {"effect type missing", "effects.json",
         [](nlohmann::json& j) { j["particleTemplates"].erase(1); },
         "particleTemplates: needs a template for KrakenDead"},
        {"effect of no duration", "effects.json",
         [](nlohmann::json& j) { j["particleTemplates"][0]["duration"] = 0; },
         "particleTemplates[0].duration: must be a positive number of seconds"},
        {"empty pool", "effects.json", [](nlohmann::json& j) { j["particlePoolSize"] = 0; },
         "particlePoolSize: must be at least 1"},
        {"booster type missing", "boosters.json",
         [](nlohmann::json& j) { j["boosterSets"].erase(2); },
         "boosterSets: needs an entry for Shield"},
        {"booster type twice", "boosters.json",
         [](nlohmann::json& j) { j["boosterSets"][1]["boosterType"] = "Speed"; },
         "boosterSets[1].boosterType: listed twice"},
        {"more boosters than points", "boosters.json",
         [](nlohmann::json& j) { j["BoostersCountInScene"] = 13; },
         "BoostersCountInScene: is more than the 12 boosterSpawnPoints of level.json"},
        {"boss type missing", "bosses.json", [](nlohmann::json& j) { j["bosses"].erase(0); },
         "bosses: needs a record for JellyFish"},
        {"boss level range empty", "bosses.json",
         [](nlohmann::json& j) { j["bosses"][0]["MaxBossLevel"] = j["bosses"][0]["MinBossLevel"]; },
         "bosses[0].MaxBossLevel: must be above MinBossLevel"},
        {"boss above the top level", "bosses.json",
         [](nlohmann::json& j) { j["bosses"][1]["MaxBossLevel"] = 12; },
         "bosses[1].MaxBossLevel: gives levels above MaxPlayerLevel 10"},
        {"more bosses than a layer's points", "enemies.json",
         [](nlohmann::json& j) { j["BossesCountInScene"] = 6; },
         "bosses: name the Down layer, which has 5 bossSpawnPoints in level.json, fewer than "
         "the 6 BossesCountInScene of enemies.json"},
        {"dressing outside", "dressing.json",
         [](nlohmann::json& j) {
             j["dressing"][0]["position"] = {0, 0, 900};
         },
         "dressing[0].position: lies outside the arena bounds"},
        {"curve keys backwards", "dressing.json",
         [](nlohmann::json& j) {
             // Nested pairs that start with numbers become arrays of arrays, here keys at times
             // 0.5 and then 0.2, which run backwards.
             j["dressing"][0]["LocalRotator"]["Curve"] = {{0.5, 0}, {0.2, 1}};
         },
         "dressing[0].LocalRotator.Curve: key times must rise within 0..1"},
        {"negative loop", "dressing.json",
         [](nlohmann::json& j) { j["dressing"][0]["LocalRotator"]["LoopLength"] = -2; },
         "dressing[0].LocalRotator.LoopLength: must be zero"},
        {"unknown pivot", "dressing.json",
         [](nlohmann::json& j) { j["dressing"][0]["pivot"] = "side"; },
         "dressing[0].pivot: must be base, centre or top"},
        {"unknown field", "dressing.json",
         [](nlohmann::json& j) {
             // Pairs that start with a string become a JSON object instead of an array, so this
             // replaces the whole Rotator record.
             j["dressing"][0]["Rotator"] = {
                 {"m_Speed", 1}, {"wobble", 2}, {"m_ReverseRotation", false}};
         },
         "dressing[0].Rotator.wobble: unknown field"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each row keeps the damage of one case from leaking into the next.
        engine::testing::TempDir dir;
        for (const auto& file : std::filesystem::directory_iterator(DefaultContentDirectory()))
            std::filesystem::copy(file.path(), dir.path() / file.path().filename());
        nlohmann::json j = nlohmann::json::parse(std::ifstream(DefaultContentDirectory() / c.file));
        c.damage(j);
        // The temporary stream is flushed and closed at the end of this statement, so the damaged
        // file is complete before LoadContent reads it.
        std::ofstream(dir.path() / c.file) << j.dump();
        try {
            LoadContent(dir.path());
            // Reached when the load succeeds. Another exception type is not caught here and would
            // end the test before the remaining rows run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // A count set in one file and checked against another names the file checked.
            const std::string named =
                std::string(c.file) == "enemies.json" ? "bosses.json" : c.file;
            EXPECT_NE(message.find(named), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        }
    }
}

}  // namespace
}  // namespace game
