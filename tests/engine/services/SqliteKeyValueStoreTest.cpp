#include "engine/services/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs one query on its own connection and returns the first column of the first row.
std::string QueryRaw(const std::filesystem::path& file, const char* sql) {
    // Opened read-only, so that looking at the database cannot create or change it.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Stays as the result when the query fails or finds nothing, so the caller's comparison shows
    // what happened.
    std::string result = "<no row>";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to the statement and is gone after finalize, so it is copied into the
        // string first.
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

TEST(SqliteKeyValueStoreTest, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const auto file = dir / "profile.db";
    {
        // The inner scope closes this store, so the one opened below can get the values only from
        // the file.
        auto store = SqliteKeyValueStore::Open(file);
        store->Set("_playerSave_template", R"({"playerCoins":150})");
        store->Set("gone", "soon");
        store->Set("changed", "old");
        store->Remove("gone");
        store->Set("changed", "new");
    }
    auto store = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(store->Get("_playerSave_template"), R"({"playerCoins":150})");
    EXPECT_FALSE(store->Has("gone"));
    EXPECT_EQ(store->Get("changed"), "new");
}

TEST(SqliteKeyValueStoreTest, EachWriteIsCommittedToTheDocumentedTableAtOnce) {
    TempDir dir;
    const auto file = dir / "profile.db";
    auto store = SqliteKeyValueStore::Open(file);
    store->Set("k", "v1");
    // Another connection, while the store stays open: the write is already committed.
    EXPECT_EQ(QueryRaw(file, "SELECT value FROM kv WHERE key = 'k'"), "v1");
    // WAL mode is recorded in the database file, which is why a separate connection can see it.
    EXPECT_EQ(QueryRaw(file, "PRAGMA journal_mode"), "wal");

    store->Set("k", "v2");
    // One string checks two things: "v2/1" means the new value is there and the table has one row,
    // so the second Set replaced the row instead of adding another.
    EXPECT_EQ(QueryRaw(file, "SELECT value || '/' || count(*) FROM kv"), "v2/1");
}

TEST(SqliteKeyValueStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    TempDir dir;
    auto a = SqliteKeyValueStore::Open(dir / "profile.db");
    auto b = SqliteKeyValueStore::Open(dir / "profile.db");
    a->Set("k", "from a");
    // Store b has to read the file here; a private copy of the values in either store would miss
    // the other's write.
    EXPECT_EQ(b->Get("k"), "from a");
    b->Remove("k");
    EXPECT_FALSE(a->Has("k"));
}

// A new database is made whole beside its place and then put there; whatever is in the way of
// that (a creation cut short before, a name that cannot be used) leaves a sound store all the
// same, in WAL mode with the documented table, and nothing beside it but what was there.
TEST(SqliteKeyValueStoreTest, ANewDatabaseIsWholeInWalModeWhateverLayAroundIt) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& made)> before;
        bool madeStays;  // what lay at the side name is the player's own, and stays
    };
    const Case cases[] = {
        {"nothing there", [](const std::filesystem::path&) {}, false},
        {"a creation cut short",
         [](const std::filesystem::path& made) {
             WriteFile(made, "half a database");
             WriteFile(made.string() + "-wal", "half a log");
         },
         false},
        {"a folder in the way",
         [](const std::filesystem::path& made) {
             std::filesystem::create_directories(made / "kept");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "profile.db";
        const std::filesystem::path made = file.string() + ".new";
        c.before(made);
        {
            auto store = SqliteKeyValueStore::Open(file);
            store->Set("k", "v");
        }
        EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("k"), "v");
        EXPECT_EQ(QueryRaw(file, "PRAGMA journal_mode"), "wal");
        EXPECT_EQ(QueryRaw(file, "PRAGMA integrity_check"), "ok");
        // Its key index too: a lookup by key goes through it.
        EXPECT_EQ(QueryRaw(file, "SELECT count(*) FROM sqlite_master WHERE type = 'index'"), "1");
        EXPECT_EQ(QueryRaw(file, "SELECT sql FROM sqlite_master WHERE name = 'kv'"),
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)");
        EXPECT_EQ(std::filesystem::exists(made), c.madeStays);
        EXPECT_FALSE(std::filesystem::exists(made.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(made.string() + "-journal"));
    }
}

TEST(SqliteKeyValueStoreTest, MissingDirectoryIsAStorageErrorNamingTheFile) {
    TempDir dir;
    const auto file = dir / "no-such-dir" / "profile.db";
    try {
        SqliteKeyValueStore::Open(file);
        FAIL() << "opened a database in a missing directory";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unable to open"), std::string::npos) << e.what();
    }
    // The failed open must not leave a new file or directory behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Builds a healthy database with enough rows to span several pages, then damages it.
std::string DamagedDatabase(const std::filesystem::path& file, size_t offset, size_t length) {
    {
        // Closing the store at the end of this scope moves the WAL contents into the main file, so
        // the bytes read next hold all 200 rows. Their values alone take 20,000 bytes.
        auto store = SqliteKeyValueStore::Open(file);
        for (int i = 0; i < 200; ++i)
            store->Set("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(file);
    // Stops at the end of the file if the range runs past it. The damaged bytes are only returned;
    // writing them is left to the caller.
    for (size_t i = offset; i < offset + length && i < bytes.size(); ++i)
        bytes[i] = '\x5a';
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<std::string(const std::filesystem::path& file)> make;
    const char* expected;  // a piece of the message
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class SqliteBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteBadFileTest, IsAStorageErrorAndTheFileIsLeftIntact) {
    TempDir dir;
    const auto file = dir / "profile.db";
    // The factory may build a real database at this path first; the write below then replaces its
    // content with the damaged bytes.
    const std::string bytes = GetParam().make(file);
    WriteFile(file, bytes);

    try {
        SqliteKeyValueStore::Open(file);
        FAIL() << "opened a bad file";
    } catch (const StorageError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    // Compares the whole file, so an attempt to repair or recreate the database would fail the
    // test.
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no journal or WAL files left behind";
}

// The broken header loses the 16 bytes that identify an SQLite file. The broken page leaves the
// first 4096 bytes alone, so the file still looks like a database and the damage has to be found
// further in.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteBadFileTest,
    ::testing::Values(
        BadFile{"Text",
                [](const std::filesystem::path&) {
                    return std::string("{\"playerCoins\":0} is a saved profile, not a database\n");
                },
                "file is not a database"},
        BadFile{"RandomBytes",
                [](const std::filesystem::path&) {
                    std::string bytes(8192, '\0');
                    // A formula rather than a random source, so the bytes are the same in each
                    // run: 7, 138, 13 and so on.
                    for (size_t i = 0; i < bytes.size(); ++i)
                        bytes[i] = char(i * 131 + 7);
                    return bytes;
                },
                "file is not a database"},
        BadFile{"BrokenHeader",
                [](const std::filesystem::path& f) { return DamagedDatabase(f, 0, 16); },
                "file is not a database"},
        BadFile{"BrokenPage",
                [](const std::filesystem::path& f) { return DamagedDatabase(f, 4096, 4096); },
                "damaged"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Runs statements on a connection of their own, to make a database the store did not make.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

struct OddSchema {
    const char* name;
    const char* sql;
    const char* expected;  // a piece of the message
};

void PrintTo(const OddSchema& c, std::ostream* out) {
    *out << c.name;
}

class SqliteOddSchemaTest : public ::testing::TestWithParam<OddSchema> {};

// A table the store can read but not write is found out when it is opened, not at the first
// save after a whole session of play; and the probe leaves the file as it found it.
TEST_P(SqliteOddSchemaTest, IsRefusedAtOpenAndKeepsItsRows) {
    TempDir dir;
    const auto file = dir / "profile.db";
    Exec(file, GetParam().sql);
    try {
        SqliteKeyValueStore::Open(file);
        FAIL() << "opened a store it cannot write";
    } catch (const StorageError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    EXPECT_EQ(QueryRaw(file, "SELECT count(*) FROM kv"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, SqliteOddSchemaTest,
    ::testing::Values(
        OddSchema{"IntegerKey",
                  "CREATE TABLE kv(key INTEGER PRIMARY KEY, value TEXT);"
                  "INSERT INTO kv VALUES(1, 'x');",
                  "datatype mismatch"},
        OddSchema{"NotNullColumn",
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT, owner TEXT NOT NULL);"
                  "INSERT INTO kv VALUES('k', 'v', 'me');",
                  "NOT NULL constraint failed"},
        OddSchema{"TriggerOnInsert",
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                  "INSERT INTO kv VALUES('k', 'v');"
                  "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
                  "frozen"},
        OddSchema{"TriggerOnUpdate",
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                  "INSERT INTO kv VALUES('k', 'v');"
                  "CREATE TRIGGER no BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
                  "frozen"},
        OddSchema{"TriggerOnDelete",
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                  "INSERT INTO kv VALUES('k', 'v');"
                  "CREATE TRIGGER no BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
                  "frozen"}),
    [](const ::testing::TestParamInfo<OddSchema>& info) { return std::string(info.param.name); });

// A file's own trigger says what it likes, at any length: the message quotes a short excerpt.
TEST(SqliteKeyValueStoreTest, ARefusalOfAnyLengthIsQuotedShort) {
    TempDir dir;
    const auto file = dir / "profile.db";
    const std::string sql =
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
        "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, '" +
        std::string(1000000, 'x') + "'); END;";
    Exec(file, sql.c_str());
    try {
        SqliteKeyValueStore::Open(file);
        FAIL() << "opened a store it cannot write";
    } catch (const StorageError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("xxxx..."), std::string::npos) << message.substr(0, 400);
        EXPECT_LT(message.size(), 600u);
    }
}

// One byte short: the key's index page loses its last byte. The quick check passes it, and a
// lookup through the index misses the record, so a new profile would be written beside it.
TEST(SqliteKeyValueStoreTest, ADamagedIndexIsFoundAtOpenAndItsRowsCanStillBeRead) {
    TempDir dir;
    const auto file = dir / "profile.db";
    SqliteKeyValueStore::Open(file)->Set("profile", "{\"playerCoins\":321}");
    const std::string bytes = ReadFile(file);
    WriteFile(file, bytes.substr(0, bytes.size() - 1));
    try {
        SqliteKeyValueStore::Open(file);
        FAIL() << "opened a database whose index misses its row";
    } catch (const DamagedStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("missing from index"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(file), bytes.substr(0, bytes.size() - 1)) << "left as it was";
    const SqliteKeyValueStore::Rows read = SqliteKeyValueStore::ReadRows(file);
    EXPECT_TRUE(read.error.empty()) << read.error;
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].first, "profile");
    EXPECT_EQ(read.rows[0].second, "{\"playerCoins\":321}");
}

TEST(SqliteKeyValueStoreTest, RowsOfAFileThatIsNoDatabaseAreNoneWithAReason) {
    TempDir dir;
    WriteFile(dir / "profile.db", std::string(5000, 'x'));
    const SqliteKeyValueStore::Rows read = SqliteKeyValueStore::ReadRows(dir / "profile.db");
    EXPECT_TRUE(read.rows.empty());
    EXPECT_FALSE(read.error.empty());
}

}  // namespace
}  // namespace engine
