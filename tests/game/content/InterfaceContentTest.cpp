/*
 * Checks the interface part of the loaded content and the errors given for a damaged ui.json. The
 * shipped layout is held to the ranges of a 1080 by 1920 portrait canvas, name by name over the
 * interface and store rects. The second test then runs a table in which each case changes one
 * thing in a fresh copy of ui.json, reloads the directory and expects a ContentError that names
 * the file and the field. Failures are recorded without stopping, so one run shows each case that
 * was accepted or misreported.
 */
#include "game/content/InterfaceContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "game/content/ContentError.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A file that cannot be opened reads as empty input, on which parse throws, so a wrong path fails
// the test instead of giving an empty document.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST(InterfaceContentTest, TheShippedLayoutFitsThePortraitCanvas) {
    // Held by value, because the Content it is taken from is a temporary that is gone after this
    // statement.
    const InterfaceContent ui = LoadContent(DefaultContentDirectory()).ui;
    // A copy of the interface names, so that the store's can be appended and both lists go through
    // the same checks.
    std::vector<std::string> names = kInterfaceRectNames;
    names.insert(names.end(), kStoreRectNames.begin(), kStoreRectNames.end());
    for (const std::string& name : names) {
        const UIRect& r = ui.Rect(name);
        // Anchors and pivot are fractions, with both ends allowed: 0 and 1 are the edges.
        for (glm::vec2 a : {r.anchorMin, r.anchorMax, r.pivot}) {
            EXPECT_TRUE(a.x >= 0 && a.x <= 1 && a.y >= 0 && a.y <= 1) << name;
        }
        // Only the size is limited, and a rect as large as the canvas is allowed; where the rect
        // ends up is not checked.
        EXPECT_LE(r.size.x, 1080) << name;
        EXPECT_LE(r.size.y, 1920) << name;
    }
    // One camera for each of the Lobby, Game and LevelUp types that the camera tests switch
    // between.
    EXPECT_EQ(ui.cameras.size(), 3u);
    EXPECT_FALSE(ui.shakes.empty());
}

TEST(InterfaceContentTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        // Some cases give only the field's path here, which leaves the wording of the complaint
        // free to change.
        const char* says;
    };
    // Each case makes a single change. The "Extra" rect, for example, is a valid copy of
    // GameTimer, so only its name can be the reason for the refusal.
    const Case cases[] = {
        {"missing element", [](nlohmann::json& j) { j["rects"].erase("GameTimer"); },
         "rects.GameTimer: missing required field"},
        {"unknown element",
         [](nlohmann::json& j) { j["rects"]["Extra"] = j["rects"]["GameTimer"]; },
         "rects.Extra: unknown field"},
        {"bad vector", [](nlohmann::json& j) { j["rects"]["GameTimer"]["size"] = {1}; },
         "rects.GameTimer.size"},
        {"bad colour",
         [](nlohmann::json& j) {
             // The first channel is 2, above the limit of 1; the message is expected to print the
             // whole value and not just that channel.
             j["colors"]["Text"] = {2, 0, 0, 1};
         },
         "colors.Text: is [2,0,0,1], expected a colour [r, g, b, a] with channels in 0..1"},
        {"bad time", [](nlohmann::json& j) { j["fillingTime"] = 0; }, "fillingTime"},
        {"no store id", [](nlohmann::json& j) { j["storeLink"]["applicationIdentifier"] = ""; },
         "storeLink.applicationIdentifier"},
        {"noise", [](nlohmann::json& j) { j["shakes"][0]["NoiseSettings"] = "Earthquake"; },
         "shakes[0 \"Damaged\"].NoiseSettings: unknown noise profile"},
        {"top list ratio", [](nlohmann::json& j) { j["topList"]["aspectRatioEnemy"] = 0; },
         "topList.aspectRatioEnemy: must be positive"},
        {"too few badges",
         [](nlohmann::json& j) {
             // Erasing from the end keeps the first two badges in place. The size is read again on
             // each round, so the index stays on the last element.
             nlohmann::json& badges = j["standings"]["placeImages"];
             while (badges.size() > 2)
                 badges.erase(badges.size() - 1);
         },
         "standings.placeImages: needs the badges of places 1, 2 and 3"},
        {"badge colour",
         [](nlohmann::json& j) {
             // Three channels only: the colour lacks its alpha.
             j["standings"]["placeImages"][0]["color"] = {1, 1, 1};
         },
         "standings.placeImages[0].color"},
        {"no info bar layout", [](nlohmann::json& j) { j["rects"].erase("InfoBarCoins"); },
         "rects.InfoBarCoins: missing required field"},
        {"camera lens", [](nlohmann::json& j) { j["cameras"]["Game"]["fieldOfView"] = 0; },
         "cameras.Game.fieldOfView"},
        {"arrow bounds", [](nlohmann::json& j) { j["indicators"]["screenBoundOffset"] = 1.5; },
         "indicators.screenBoundOffset: must lie in (0, 1]"},
        {"arrow colour",
         [](nlohmann::json& j) {
             j["indicators"]["neutralColor"] = {0.5, 0.5};
         },
         "indicators.neutralColor"},
        {"pool growth", [](nlohmann::json& j) { j["indicators"]["arrowPool"].erase("willGrow"); },
         "indicators.arrowPool.willGrow: missing required field"},
        {"pool size", [](nlohmann::json& j) { j["indicators"]["boxPool"]["pooledAmount"] = -1; },
         "indicators.boxPool.pooledAmount: must not be negative"},
        {"no arrows", [](nlohmann::json& j) { j.erase("indicators"); },
         "indicators: missing required field"},
    };
    const auto shipped = DefaultContentDirectory();
    for (const Case& c : cases) {
        engine::testing::TempDir dir;
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            // Only the JSON files are copied, which is all that LoadContent needs to get as far as
            // the fault in ui.json.
            if (entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
            }
        }
        nlohmann::json j = ReadJson(shipped / "ui.json");
        c.damage(j);
        std::ofstream(dir.path() / "ui.json", std::ios::trunc) << j.dump(2);
        try {
            LoadContent(dir.path());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("ui.json"), std::string::npos) << message;
            // Searched for apart from the file name, so the text between the two is not fixed.
            EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
}  // namespace game
