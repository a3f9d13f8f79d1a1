#include "engine/services/WriteBehindStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/SqliteKeyValueStore.h"
#include "engine/services/StorageError.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// An inner store whose writes wait at a gate the test opens, and which notes every write and
// the thread that made it.
class GatedStore : public KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        std::lock_guard lock(mutex_);
        return values_.Get(key);
    }
    void Set(std::string_view key, std::string_view value) override {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        writes_.push_back(std::string(key) + "=" + std::string(value));
        if (outside) outside->push_back(writes_.back());
        threads_.push_back(std::this_thread::get_id());
        if (failing_) throw StorageError("disk full");
        values_.Set(key, value);
    }
    void Remove(std::string_view key) override {
        std::lock_guard lock(mutex_);
        values_.Remove(key);
    }

    // Written to as well, for a test that outlives the store.
    std::vector<std::string>* outside = nullptr;

    void Open(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    void Fail(bool failing) {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    // Waits until `n` writes have reached the gate.
    void AwaitArrivals(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= n; });
    }
    std::vector<std::string> writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool failing_ = false;
    int arrived_ = 0;
    MemoryKeyValueStore values_;
    std::vector<std::string> writes_;
    std::vector<std::thread::id> threads_;
};

struct Fixture {
    explicit Fixture(WriteBehindStore::Mode mode) {
        auto owned = std::make_unique<GatedStore>();
        inner = owned.get();
        store = std::make_unique<WriteBehindStore>(std::move(owned), mode);
    }
    GatedStore* inner;
    std::unique_ptr<WriteBehindStore> store;
};

// The caller goes on while the disk is slow; what it handed over is readable at once, and a
// burst of saves behind a slow write costs one more write, of the newest value.
TEST(WriteBehindStoreTest, SetSoonReturnsBeforeTheWriteAndABurstBehindItIsWrittenOnce) {
    Fixture f(WriteBehindStore::Mode::Background);
    f.inner->Open(false);
    f.store->SetSoon("profile", "1");
    f.inner->AwaitArrivals(1);  // the writer holds "1" at the closed gate
    f.store->SetSoon("profile", "2");
    f.store->SetSoon("profile", "3");
    EXPECT_EQ(f.store->Get("profile"), "3") << "read back before it is written";
    f.inner->Open(true);
    f.store->Flush();
    EXPECT_EQ(f.inner->writes(), (std::vector<std::string>{"profile=1", "profile=3"}));
    EXPECT_EQ(f.inner->Get("profile"), "3");
    for (const std::thread::id id : f.inner->threads())
        EXPECT_NE(id, std::this_thread::get_id()) << "written off the caller's thread";
}

// A Set writes before it returns, and nothing older handed over before it comes after it.
TEST(WriteBehindStoreTest, ASetAfterWaitingValuesIsTheLastWordOnItsKey) {
    Fixture f(WriteBehindStore::Mode::Background);
    f.inner->Open(false);
    f.store->SetSoon("profile", "old");
    f.inner->AwaitArrivals(1);
    f.store->SetSoon("profile", "older than the quit");
    // The Set below waits behind the write at the gate, however long the disk takes.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        f.inner->Open(true);
    });
    f.store->Set("profile", "quit");
    opener.join();
    f.store->Flush();
    EXPECT_EQ(f.inner->Get("profile"), "quit");
    ASSERT_FALSE(f.inner->writes().empty());
    EXPECT_EQ(f.inner->writes().front(), "profile=old");
    EXPECT_EQ(f.inner->writes().back(), "profile=quit");
}

TEST(WriteBehindStoreTest, AFailedWriteIsReportedOnceAndTheNextOneStillGoes) {
    Fixture f(WriteBehindStore::Mode::Background);
    f.inner->Fail(true);
    f.store->SetSoon("profile", "1");
    EXPECT_THROW(f.store->Flush(), StorageError);
    EXPECT_NO_THROW(f.store->Flush()) << "said once";
    f.inner->Fail(false);
    f.store->SetSoon("profile", "2");
    EXPECT_NO_THROW(f.store->Flush());
    EXPECT_EQ(f.inner->Get("profile"), "2");
}

TEST(WriteBehindStoreTest, WhatIsStillWaitingIsWrittenBeforeTheStoreGoes) {
    std::vector<std::string> written;
    {
        auto owned = std::make_unique<GatedStore>();
        GatedStore& inner = *owned;
        inner.outside = &written;
        WriteBehindStore store(std::move(owned), WriteBehindStore::Mode::Background);
        inner.Open(false);
        store.SetSoon("a", "1");
        inner.AwaitArrivals(1);
        store.SetSoon("b", "2");
        inner.Open(true);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"a=1", "b=2"}));
}

// The game's mix on a real database: saves handed over every frame, reads, and a quit's Set,
// with the writer busy on the disk meanwhile. The newest value is the one that stays.
TEST(WriteBehindStoreTest, OnARealDatabaseTheLastWordStaysWhateverTheTiming) {
    testing::TempDir dir;
    const auto file = dir / "profile.db";
    {
        WriteBehindStore store(SqliteKeyValueStore::Open(file), WriteBehindStore::Mode::Background);
        for (int i = 0; i < 200; ++i) {
            store.SetSoon("profile", std::to_string(i));
            EXPECT_EQ(store.Get("profile"), std::to_string(i));
            // Appended, not "n" + string: GCC 12 at -O3 warns falsely about the latter.
            if (i % 50 == 49) store.Set("nickname", std::string("n").append(std::to_string(i)));
        }
        store.Set("profile", "quit");
        store.SetSoon("other", "x");
        store.Flush();
    }
    auto reopened = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened->Get("profile"), "quit");
    EXPECT_EQ(reopened->Get("nickname"), "n199");
    EXPECT_EQ(reopened->Get("other"), "x");
}

// Where threads are not to be had, and where a run must be a pure function of its input.
TEST(WriteBehindStoreTest, SynchronousModeWritesOnTheCallersThreadBeforeReturning) {
    Fixture f(WriteBehindStore::Mode::Synchronous);
    f.store->SetSoon("profile", "1");
    EXPECT_EQ(f.inner->writes(), (std::vector<std::string>{"profile=1"}));
    EXPECT_EQ(f.inner->threads().at(0), std::this_thread::get_id());
    f.inner->Fail(true);
    EXPECT_THROW(f.store->SetSoon("profile", "2"), StorageError) << "its own failure, at once";
}

}  // namespace
}  // namespace engine
