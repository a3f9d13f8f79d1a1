/*
 * Checks that the shipped level has enough food for a kraken to grow through its levels, and that
 * damaged level, skins or enemies files are refused with a message naming the file and the field.
 * The first test counts the props by layer and needed level and compares the counts with what the
 * player's growth parameters demand, so a change to the balance can fail it as well as a change to
 * the level. The second runs a table in which each case names the one file it damages, while the
 * others are written unchanged.
 */
#include "game/content/LevelContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "game/content/ContentError.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

nlohmann::json Real(const char* file) {
    std::ifstream in(DefaultContentDirectory() / file);
    return nlohmann::json::parse(in);
}

TEST(LevelContentTest, TheShippedLevelLetsAKrakenGrowThroughEveryLevel) {
    const Content c = LoadContent(DefaultContentDirectory());
    const LevelContent& level = c.level;
    // Counts by layer and then by NeedLevel. The inner map is sorted by level, which the check for
    // falling counts relies on.
    std::map<LevelStage, std::map<int, int>> counts;
    for (const PropContent& p : level.props)
        ++counts[p.levelStage][level.propKinds[p.kind].NeedLevel];
    // Kraken levels are counted from 0, hence the minus one. If LevelToUpWorld were 5, levels 0 to
    // 3 would feed in the Down layer and level 4 onwards in the Up layer.
    const int surfacing = c.playerParams.LevelToUpWorld() - 1;
    // A prop one level up fills this share of any kraken's bar, whatever its level.
    const float bite =
        c.playerParams.BasePlayerProgress() * c.playerParams.MultiplierPlayerProgress();
    // Guards the division by bite just below.
    ASSERT_GT(bite, 0.0f);
    // Every level below the surfacing one finds props one level up in the deep layer, every
    // later one in the surface layer, enough of them to fill its bar half again with the bots
    // eating some; smaller props are the more common.
    const int enough = static_cast<int>(std::ceil(1.5f / bite));
    // The highest level is left out because there is nothing left to grow into. The last round
    // still asks for props that need MaxPlayerLevel itself.
    for (int l = 0; l < c.playerParams.MaxPlayerLevel(); ++l) {
        const LevelStage stage = l < surfacing ? LevelStage::Down : LevelStage::Up;
        // With a bite of 0.4, for example, 1.5 / 0.4 is 3.75, rounded up to 4 props.
        EXPECT_GE(counts[stage][l + 1], enough) << "level " << l;
    }
    for (LevelStage stage : {LevelStage::Down, LevelStage::Up}) {
        // The start value is far above a real prop count, so the first level of each layer passes
        // the comparison.
        int total = 0, previous = 1 << 30;
        for (const auto& [needLevel, n] : counts[stage]) {
            total += n;
            // Equal counts are allowed; only a rise from one level to the next fails.
            EXPECT_LE(n, previous) << "level " << needLevel;
            previous = n;
        }
        // The big ones are rare on purpose (growth slows near the top), but a layer is full.
        EXPECT_GE(total, 140);
    }
    // Uses count because indexing with [0] would itself create the entry being looked for.
    EXPECT_EQ(counts[LevelStage::Down].count(0) + counts[LevelStage::Up].count(0), 0u)
        << "a level 0 prop would give a level 0 kraken nothing";
}

TEST(LevelContentTest, BrokenLevelOrSkinsFilesNameTheFileAndTheField) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> damage;
        const char* message;
    };
    // The expected texts quote indexes, names and limits from the shipped files, so reordering
    // entries there or moving a limit means updating the matching case.
    const Case cases[] = {
        {"level.json", [](nlohmann::json& j) { j["props"][3]["kind"] = "piano"; },
         "props[3].kind: unknown prop kind \"piano\""},
        {"level.json",
         [](nlohmann::json& j) {
             // Well formed as a vector, so the refusal has to come from its place outside the
             // arena and not from its shape.
             j["props"][0]["position"] = {0, 0, 500};
         },
         "props[0].position: is [0,0,500], expected a point inside the arena"},
        {"level.json", [](nlohmann::json& j) { j["propKinds"][0]["NeedLevel"] = 11; },
         "propKinds[0 \"shell\"].NeedLevel: is 11, expected a whole number in 0..10"},
        {"level.json", [](nlohmann::json& j) { j["layers"].erase(1); },
         "layers: needs one Down and one Up layer"},
        {"level.json",
         [](nlohmann::json& j) {
             // Trims the list from the end to 19 points, one below the minimum of 20.
             auto& points = j["enemySpawnPoints"];
             while (points.size() > 19)
                 points.erase(points.size() - 1);
         },
         "enemySpawnPoints: has 19 entries, expected at least 20"},
        {"level.json",
         [](nlohmann::json& j) {
             // Moves the points instead of removing them: the total stays the same and only the Up
             // layer runs short, which shows that the minimum is counted per layer.
             auto& points = j["bossSpawnPoints"];
             for (auto& p : points)
                 p["LevelStage"] = "Down";
         },
         "bossSpawnPoints: has 0 points in the Up layer, expected at least 4 per layer"},
        {"level.json", [](nlohmann::json& j) { j["arena"]["tide"] = 1; },
         "arena.tide: unknown field"},
        {"skins.json", [](nlohmann::json& j) { j["presets"][0]["LevelUp_9"] = "tex_missing"; },
         "presets[0 \"Default\"].LevelUp_9: unknown texture id \"tex_missing\""},
        {"skins.json", [](nlohmann::json& j) { j["bodies"].erase(5); },
         "bodies: needs all six body renderers"},
        {"skins.json", [](nlohmann::json& j) { j["textures"][0]["pattern"] = "plaid"; },
         "textures[0 \"icon_kraken_default\"].pattern: is \"plaid\", expected spots"},
        {"skins.json", [](nlohmann::json& j) { j["skinObjects"].erase(0); },
         "skinObjects: needs a skin object for Default"},
        {"enemies.json", [](nlohmann::json& j) { j["EnemyBalance"].erase("StartEnemyCount"); },
         "EnemyBalance.StartEnemyCount: missing required field"},
        {"enemies.json", [](nlohmann::json& j) { j["EnemyBalance"]["MaxStartLevel"] = 11; },
         "EnemyBalance.MaxStartLevel: must lie in MinStartLevel..10"},
        {"enemies.json", [](nlohmann::json& j) { j["enemyNames"][3] = j["enemyNames"][0]; },
         "enemyNames: \"DeepDiver99\" is listed twice"},
        {"enemies.json", [](nlohmann::json& j) { j["EnemyBalance"]["StartEnemyCount"] = 40; },
         "enemyNames: needs a name for each of the 40 bots"},
        {"enemies.json",
         [](nlohmann::json& j) {
             // Alpha stays 1 here and in the sea colour case, so it is the closeness to another
             // colour that is refused; opacity has its own case.
             j["enemyColors"][2] = {0.9, 0.2, 0.2, 1};
         },
         "enemyColors[2]: too close to enemyColors[0]"},
        {"enemies.json",
         [](nlohmann::json& j) {
             j["enemyColors"][1] = {0.05, 0.25, 0.3, 1};
         },
         "enemyColors[1]: too close to the sea's colour"},
        {"enemies.json", [](nlohmann::json& j) { j["enemyColors"][0][3] = 0.5; },
         "enemyColors[0]: a mouth colour must be opaque"},
        {"enemies.json", [](nlohmann::json& j) { j["krakenTemplate"]["triggerRadius"] = "big"; },
         "krakenTemplate.triggerRadius: expected a number"},
        {"enemies.json", [](nlohmann::json& j) { j["enemyTemplate"].erase("labelSize"); },
         "enemyTemplate.labelSize: missing required field"},
        {"enemies.json", [](nlohmann::json& j) { j["enemyTemplate"]["mouthMesh"] = "lips"; },
         "enemyTemplate.mouthMesh: is \"lips\", expected a mesh id"},
        {"enemies.json", [](nlohmann::json& j) { j["bossTable"] = 1; }, "bossTable: unknown field"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir dir;
        // Only these four files are written, so the loader has to report the damage before it
        // misses store.json, whose absence is an error too.
        for (const char* file : {"balance.json", "level.json", "skins.json", "enemies.json"}) {
            nlohmann::json j = Real(file);
            // Both sides are character pointers; making one a std::string compares the text and
            // not the addresses.
            if (std::string(file) == c.file) c.damage(j);
            std::ofstream(dir.path() / file) << j.dump();
        }
        try {
            LoadContent(dir.path());
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace game
