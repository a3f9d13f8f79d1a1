/*
 * Opens the device's services on temporary data directories and checks how they treat one that is
 * already taken and one whose database is damaged. The results are read from the files themselves
 * as well as through the store, so each device is closed by its scope before its files are
 * examined.
 */
#include "game/automation/DeviceServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>

#include "engine/services/SqliteKeyValueStore.h"
#include "engine/services/StorageError.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using engine::testing::ReadFile;
using engine::testing::TempDir;
using engine::testing::WriteFile;

const char* kKey = "_playerSave_template";
const char* kRecord = R"({"playerCoins":321,"playerCurrentMission":7})";

// Counts rows past the store, straight from the file. NOT INDEXED makes SQLite scan the table, so
// a row missing from the key index still counts; -1 means the query gave no row at all.
int RowsUnder(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM kv NOT INDEXED WHERE key = ?1", -1, &count,
                       nullptr);
    // SQLITE_STATIC leaves the key uncopied, so it must stay valid until the statement is
    // finalized.
    sqlite3_bind_text(count, 1, key, -1, SQLITE_STATIC);
    const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return n;
}

TEST(DeviceServicesTest, ASecondGameOnOneDataDirectoryIsRefusedUntilTheFirstIsGone) {
    TempDir dir;
    {
        // Held in its own scope: it must be alive for the second Open() and gone before the last
        // one.
        DeviceServices first = DeviceServices::Open(dir.path());
        try {
            DeviceServices::Open(dir.path());
            FAIL() << "two games on one data directory";
        } catch (const engine::StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("in use by another running game"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(DeviceServices::Open(dir.path()));
}

// A database one byte short: its key index has lost the profile's row. It is kept aside as it
// was, and its record goes on in a new database, once, instead of a new profile beside it.
TEST(DeviceServicesTest, ADamagedDatabaseIsKeptAsideAndWhatItHoldsGoesOn) {
    TempDir dir;
    const auto db = dir / "profile.db";
    engine::SqliteKeyValueStore::Open(db)->Set(kKey, kRecord);
    std::string bytes = ReadFile(db);
    bytes.pop_back();
    WriteFile(db, bytes);
    // Takes the first name for a kept copy, so the damaged file has to go to profile.db.damaged.2.
    WriteFile(dir / "profile.db.damaged", "kept from before");

    std::ostringstream said;
    {
        DeviceServices device =
            DeviceServices::Open(dir.path(), DeviceServices::SaveMode::Synchronous, &said);
        EXPECT_EQ(device.store->Get(kKey).value_or("<none>"), kRecord);
        // Writing the same key again must update the recovered row; a second row would make the
        // count below 2.
        device.store->Set(kKey, kRecord);
    }
    EXPECT_EQ(RowsUnder(db, kKey), 1) << "one record under the key, not a second beside it";
    EXPECT_EQ(ReadFile(dir / "profile.db.damaged.2"), bytes) << "kept as it was";
    EXPECT_EQ(ReadFile(dir / "profile.db.damaged"), "kept from before") << "never written over";
    const std::string text = said.str();
    EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    EXPECT_NE(text.find((dir / "profile.db.damaged.2").string()), std::string::npos) << text;
    EXPECT_NE(text.find("the 1 record still readable"), std::string::npos) << text;
    // One newline means the whole notice is a single line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace game
