// Every damaged profile of the table: the game says what it found, keeps what can be read, keeps
// what cannot be read under ".unreadable", and never crashes or loses the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/SqliteKeyValueStore.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

// The test plants the damaged record under this key and looks for the repaired one there, so it
// has to match the key the game uses.
const char* kKey = "_playerSave_template";

std::vector<nlohmann::json> LoadCases() {
    // A file that cannot be opened or is not valid JSON makes the parse throw instead of giving an
    // empty table that would pass unnoticed.
    std::ifstream in(std::filesystem::path(ABYSS_TEST_DATA) / "damaged-profiles.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    return {table["cases"].begin(), table["cases"].end()};
}

class DamagedProfileTest : public ::testing::TestWithParam<nlohmann::json> {};

TEST_P(DamagedProfileTest, SaysWhatItFoundAndLosesNothing) {
    const nlohmann::json& c = GetParam();
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    const auto db = data / "profile.db";
    // Such a case damages the database file itself; the others put a damaged record into a working
    // database.
    if (c.contains("database")) {
        engine::testing::WriteFile(db, c["database"].get<std::string>());
    } else {
        // The store is a temporary, let go at the end of the statement, before the game opens the
        // same file.
        engine::SqliteKeyValueStore::Open(db)->Set(kKey, c["record"].get<std::string>());
    }
    // Long enough for the splash to load the profile, so that the quit saves it.
    const auto r =
        game::testing::RunAbyss("--headless --max-seconds 5 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.status, c["status"].get<int>()) << c.dump() << "\n" << r.output;
    EXPECT_NE(r.output.find(c["says"].get<std::string>()), std::string::npos) << c.dump() << "\n"
                                                                              << r.output;
    if (c.contains("database")) {
        EXPECT_EQ(engine::testing::ReadFile(db), c["database"].get<std::string>())
            << "a file that is no database is left as it was";
        return;
    }
    auto store = engine::SqliteKeyValueStore::Open(db);
    // If the game saved nothing, the empty text fails to parse and the case fails.
    const std::string saved = store->Get(kKey).value_or("");
    const nlohmann::json profile = nlohmann::json::parse(saved);
    EXPECT_EQ(profile["playerCoins"], c["coins"]) << saved;
    EXPECT_EQ(profile["playerCurrentMission"], c["mission"]) << saved;
    const auto kept = store->Get(std::string(kKey) + ".unreadable");
    if (c.value("unreadable", false)) {
        // The copy has to match the damaged record byte for byte, and the placeholder makes a
        // missing copy easy to spot in the failure.
        EXPECT_EQ(kept.value_or("<none>"), c["record"].get<std::string>());
    } else {
        EXPECT_FALSE(kept.has_value()) << "a readable record is not set aside";
        // One newline means that the game printed its single message and nothing else.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedProfileTest, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<nlohmann::json>& info) {
                             // Test names allow only letters, digits and underscores, so the
                             // position in the table serves instead of the JSON.
                             return std::to_string(info.index);
                         });

}  // namespace
