#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A key-value store in one SQLite file, table kv(key TEXT PRIMARY KEY, value TEXT).
//
// Every Set and Remove is its own transaction, committed with the WAL journal and synchronous
// FULL, so a write survives a crash or power loss once it returns. The three statements are
// prepared once at open and reused; keys and values are always bound, never spliced into SQL.
// A file that is not a database, or a damaged one, is reported as StorageError at Open and is
// left exactly as it was, so the player's data can still be rescued by hand; a damaged one as
// DamagedStoreError, whose rows ReadRows may still get out. A store that cannot be written (a
// read-only file, a table of another shape or with a trigger that refuses writes) is refused
// at Open too, not at the first write after a whole session of play.
class SqliteKeyValueStore : public KeyValueStore {
public:
    // Creates the file when it does not exist; its directory must exist.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }

    struct Rows {
        std::vector<std::pair<std::string, std::string>> rows;  // in the order they were written
        std::string error;  // why the reading stopped short, empty when it read them all
    };
    // Every row of the kv table read through the table itself, not its key index, which is what
    // a damaged database most often gets wrong. Opens the file read-only and changes nothing.
    static Rows ReadRows(const std::filesystem::path& file);

private:
    SqliteKeyValueStore(std::filesystem::path file, sqlite3* db);

    void ProbeWrites();
    [[noreturn]] void Fail(std::string_view action, int code) const;
    void Bind(sqlite3_stmt* statement, int index, std::string_view text) const;
    void RunWrite(sqlite3_stmt* statement, std::string_view action);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
