#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
// left exactly as it was, so the player's data can still be rescued by hand.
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

private:
    SqliteKeyValueStore(std::filesystem::path file, sqlite3* db);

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
