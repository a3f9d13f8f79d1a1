#include "game/automation/DeviceServices.h"

#include <iostream>
#include <string>
#include <system_error>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "engine/services/StorageError.h"

namespace game {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Where a damaged database goes: beside it, never over a copy kept before (numbered from 2, as
// unreadable profile records are).
std::filesystem::path KeptAside(const std::filesystem::path& file) {
    std::filesystem::path kept = file.string() + ".damaged";
    for (int n = 2; std::filesystem::exists(kept) || std::filesystem::is_symlink(kept); ++n)
        kept = file.string() + ".damaged." + std::to_string(n);
    return kept;
}

void MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw engine::StorageError("cannot keep the damaged database " + Quoted(from) + " as " +
                                   Quoted(to) + ": " + error.message());
    }
}

// A damaged database is kept aside whole, with its journal files, and what its table still
// holds goes on in a new one: the player keeps every record that can be read, and the bytes of
// the rest stay for a rescue by hand. Only a file that is no database at all stops the game.
std::unique_ptr<engine::KeyValueStore> OpenProfile(const std::filesystem::path& file,
                                                   std::ostream& warnings) {
    try {
        return engine::SqliteKeyValueStore::Open(file);
    } catch (const engine::DamagedStoreError& damaged) {
        const engine::SqliteKeyValueStore::Rows read = engine::SqliteKeyValueStore::ReadRows(file);
        const std::filesystem::path kept = KeptAside(file);
        MoveAside(file, kept);
        for (const char* journal : {"-wal", "-shm"}) {
            const std::filesystem::path side = file.string() + journal;
            if (std::filesystem::exists(side)) MoveAside(side, kept.string() + journal);
        }
        auto store = engine::SqliteKeyValueStore::Open(file);
        // In the order written: of two rows of one key, the later one is the newer value.
        for (const auto& [key, value] : read.rows)
            store->Set(key, value);
        warnings << "warning: " << damaged.what() << "; it is kept as " << Quoted(kept) << ", ";
        if (read.rows.empty()) {
            warnings << "nothing in it could be read, and a new profile starts";
        } else {
            const bool one = read.rows.size() == 1;
            warnings << "and the " << read.rows.size() << (one ? " record" : " records")
                     << " still readable in it " << (one ? "goes" : "go")
                     << " on in a new database";
        }
        if (!read.error.empty()) warnings << " (reading stopped at: " << read.error << ")";
        warnings << "\n";
        return store;
    }
}

class GuardedAnalyticsSink : public engine::AnalyticsSink {
public:
    GuardedAnalyticsSink(std::unique_ptr<engine::AnalyticsSink> inner, std::ostream& warnings)
        : inner_(std::move(inner)), warnings_(warnings) {}

    void ReportEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        try {
            inner_->ReportEvent(name, params);
        } catch (const engine::StorageError& e) {
            Warn(e);
        }
    }
    void SendEventsBuffer() override {
        try {
            inner_->SendEventsBuffer();
        } catch (const engine::StorageError& e) {
            Warn(e);
        }
    }
    void Flush() override {
        try {
            inner_->Flush();
        } catch (const engine::StorageError& e) {
            Warn(e);
        }
    }

private:
    void Warn(const engine::StorageError& e) {
        if (warned_) return;
        warned_ = true;
        warnings_ << "warning: " << e.what() << "; the game goes on without recording analytics\n";
    }

    std::unique_ptr<engine::AnalyticsSink> inner_;
    std::ostream& warnings_;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<engine::AnalyticsSink> GuardAnalytics(std::unique_ptr<engine::AnalyticsSink> inner,
                                                      std::ostream& warnings) {
    return std::make_unique<GuardedAnalyticsSink>(std::move(inner), warnings);
}

DeviceServices DeviceServices::Open(const std::optional<std::filesystem::path>& dataDirOverride,
                                    SaveMode saves, std::ostream* warnings) {
    DeviceServices s;
    try {
        s.dataDirectory = engine::ResolveDataDirectory(dataDirOverride);
    } catch (const engine::StorageError& e) {
        // The default place failed: say that another can be chosen.
        if (dataDirOverride) throw;
        throw engine::StorageError(std::string(e.what()) + "; choose one with --data-dir DIR");
    }
    // Before the database is touched: a second game must not even read a profile that the
    // first will write over.
    try {
        s.lock = engine::DataDirectoryLock::Acquire(s.dataDirectory);
    } catch (const engine::StorageError& e) {
        throw engine::StorageError(std::string(e.what()) + " (--data-dir DIR)");
    }
    s.store = std::make_unique<engine::WriteBehindStore>(
        OpenProfile(s.dataDirectory / "profile.db", warnings ? *warnings : std::cerr), saves);
    // Its syncs beside the game: no frame waits for the disk for analytics.
    s.analytics = engine::FileAnalyticsSink::Open(s.dataDirectory / "analytics.ndjson",
                                                  engine::FileAnalyticsSink::Sync::Behind);
    s.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    return s;
}

}  // namespace game
