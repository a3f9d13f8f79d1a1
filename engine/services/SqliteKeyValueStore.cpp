#include "engine/services/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// A message quotes at most this much of what a file says.
std::string Excerpt(std::string_view text) {
    constexpr size_t kMax = 200;
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}

std::string Describe(const std::filesystem::path& file, std::string_view action, sqlite3* db,
                     int code) {
    std::string message = "key-value store \"" + file.string() + "\": cannot ";
    message += action;
    message += ": ";
    // The connection's message is the more specific one; without a connection only the code is
    // known. A trigger of the file's own can make it any length.
    message += Excerpt(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    message += " (SQLite error " + std::to_string(code) + ")";
    return message;
}

// Resets a statement and drops its bindings on every way out, so the next use starts clean and
// no read transaction stays open between calls.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The schema the store keeps its rows in.
constexpr const char* kTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT);";

bool SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A new database made whole under a name of its own and then put where none is: made in place,
// its switch to WAL and its table took a journal and seven syncs, for a file with nothing in it
// yet; so it takes two (the file, then its folder), and is as durable when Open returns. False,
// with nothing left behind, when any step fails or a file took the name meanwhile: Open then
// makes it in place as before, and says why that fails where it does.
bool CreateEmptyDatabase(const std::filesystem::path& file) {
    const std::filesystem::path made = file.string() + ".new";
    std::error_code ignored;
    const auto discard = [&] {
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(made.string() + side, ignored);
    };
    // What a creation cut short left; the data directory's lock keeps other games away.
    discard();
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(made.c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        // Nobody else sees the file under this name, and a creation cut short is thrown away:
        // the table goes in without a journal, and the switch to WAL last, under a lock of its
        // own that needs no shared-memory file. Four page writes, no side file.
        const std::string setup =
            std::string(
                "PRAGMA locking_mode=EXCLUSIVE;PRAGMA synchronous=OFF;PRAGMA journal_mode=OFF;") +
            kTable + "PRAGMA journal_mode=WAL;";
        ok = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The close writes the table into the file and removes its WAL.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    ok =
        ok && !std::filesystem::exists(made.string() + "-wal", ignored) && SyncPath(made, O_RDONLY);
    // Never over a file that appeared meanwhile.
    ok = ok && ::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok) {
        discard();
        return false;
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Renamed but the folder not synced: the database is there and sound, only a power loss
    // could take the new name back, as it could before the first write of one made in place.
    SyncPath(folder, O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file) {
    std::error_code absent;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent)))
        CreateEmptyDatabase(file);
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        const std::string message = Describe(file, "open", db, opened);
        sqlite3_close(db);
        throw StorageError(message);
    }
    // From here the store owns the connection and its destructor closes it on any throw below.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file, db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Read before anything writes: a file that is not a database fails here, untouched, rather
    // than being turned into one by the journal-mode switch or the table creation. The full
    // check, not the quick one: only it finds an index that has lost a row of its table, and a
    // lookup through that index would miss the player's record.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) store->Fail("read it as a database", rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) store->Fail("read it as a database", rc);
    if (verdict != "ok") {
        throw DamagedStoreError("key-value store \"" + file.string() +
                                "\": the database is damaged: " + Excerpt(verdict));
    }

    const std::string setup =
        std::string("PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;") + kTable;
    rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) store->Fail("set up the kv table", rc);

    const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (code != SQLITE_OK) store->Fail("prepare its statements", code);
    };
    prepare("SELECT value FROM kv WHERE key = ?1", &store->get_);
    prepare(
        "INSERT INTO kv(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        &store->set_);
    prepare("DELETE FROM kv WHERE key = ?1", &store->remove_);
    store->ProbeWrites();
    return store;
}

void SqliteKeyValueStore::ProbeWrites() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw StorageError("key-value store \"" + file_.string() +
                           "\": cannot be written: the file is read-only; make it writable or "
                           "use another data directory");
    }
    // Each way a save writes (a new key, an overwrite, a removal), in a transaction that is
    // rolled back: what a trigger, a NOT NULL column or another key type would refuse is
    // refused here. The probe key is one the game never uses.
    const char* kProbe = "\x01write-probe";
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail("be written", rc);
    try {
        Set(kProbe, "1");
        Set(kProbe, "2");
        Remove(kProbe);
    } catch (const StorageError& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StorageError(std::string(e.what()) +
                           "; found on opening it: nothing could be saved there, so use another "
                           "data directory");
    }
    rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail("be written", rc);
}

SqliteKeyValueStore::Rows SqliteKeyValueStore::ReadRows(const std::filesystem::path& file) {
    Rows out;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* scan = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid", -1,
                                &scan, nullptr);
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(scan);
        if (rc != SQLITE_ROW) break;
        const auto text = [&](int column) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(scan, column));
            const int size = sqlite3_column_bytes(scan, column);
            return data ? std::string(data, static_cast<size_t>(size)) : std::string();
        };
        if (sqlite3_column_type(scan, 0) == SQLITE_NULL) continue;
        out.rows.emplace_back(text(0), text(1));
    }
    if (rc != SQLITE_DONE) out.error = Excerpt(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_finalize(scan);
    sqlite3_close(db);
    return out;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(remove_);
    // All statements are finalized, so the close cannot be refused; the last connection to close
    // checkpoints the WAL into the main file.
    sqlite3_close(db_);
}

void SqliteKeyValueStore::Fail(std::string_view action, int code) const {
    throw StorageError(Describe(file_, action, db_, code));
}

void SqliteKeyValueStore::Bind(sqlite3_stmt* statement, int index, std::string_view text) const {
    // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC: the text outlives the statement's use, which ends before this call returns.
    const int rc =
        sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail("bind a parameter", rc);
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) const {
    StatementUse use(get_);
    Bind(get_, 1, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("read a key", rc);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 0));
    const int size = sqlite3_column_bytes(get_, 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    StatementUse use(set_);
    Bind(set_, 1, key);
    Bind(set_, 2, value);
    RunWrite(set_, "write a key");
}

void SqliteKeyValueStore::Remove(std::string_view key) {
    StatementUse use(remove_);
    Bind(remove_, 1, key);
    RunWrite(remove_, "remove a key");
}

void SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, std::string_view action) {
    // Outside an explicit transaction each statement commits on its own.
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Fail(action, rc);
}

}  // namespace engine
