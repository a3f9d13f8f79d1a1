/*
 * Runs one set of tests against both the in-memory and the SQLite key-value store, so that code
 * written for the KeyValueStore interface can use either. Each StoreKind carries a factory, which
 * the fixture calls to build a new store in a temporary directory for each test. The tests cover
 * absent and empty values, overwriting, removal and awkward keys. A rule added here has to hold
 * for both stores.
 */
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/services/SqliteKeyValueStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// The contract every store keeps, run against each implementation.
struct StoreKind {
    const char* name;
    // The directory belongs to one test. The memory store ignores it, and the SQLite store puts
    // its database file there.
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)> make;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoreKind& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declared before store, so the directory exists when the factory runs and is removed only
    // after the store has closed.
    testing::TempDir dir;
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir.path());
};

TEST_P(KeyValueStoreTest, MissingKeyIsAbsentAndEmptyValueIsPresent) {
    EXPECT_EQ(store->Get("nothing"), std::nullopt);
    EXPECT_FALSE(store->Has("nothing"));
    store->Set("empty", "");
    // An empty string is a stored value and must come back as one; an absent key gives nullopt
    // instead.
    EXPECT_EQ(store->Get("empty"), std::optional<std::string>(""));
    EXPECT_TRUE(store->Has("empty"));
}

TEST_P(KeyValueStoreTest, SetOverwritesAndRemoveForgets) {
    store->Set("k", "first");
    store->Set("k", "second");
    store->Set("other", "stays");
    EXPECT_EQ(store->Get("k"), "second");

    store->Remove("k");
    store->Remove("k");  // removing again is harmless
    store->Remove("never-there");
    EXPECT_FALSE(store->Has("k"));
    EXPECT_EQ(store->Get("other"), "stays");

    store->Set("k", "back");
    EXPECT_EQ(store->Get("k"), "back");
}

TEST_P(KeyValueStoreTest, OddKeysAndValuesRoundTripAndStayDistinct) {
    // The string with a NUL is built with its length of 10, since a plain literal would end after
    // "nul".
    const std::string odd[] = {
        "_playerSave_template",  "it's \"quoted\" and \\backslashed\\",
        "'); DROP TABLE kv; --", "key' OR '1'='1",
        "Кракен 🐙 深海",         std::string("nul\0inside", 10),
        "line\nbreak\ttab",      "%s %d ?1 :name @x $y",
        std::string(10000, 'x'),
    };
    // All keys are written before the first is read, so two keys that ended up as one would show
    // as a wrong value.
    for (const std::string& s : odd)
        store->Set(s, "value of " + s);
    // Each value contains its own key, so the odd text is tested as a value too. The failure
    // message shows just the first 40 bytes of the key.
    for (const std::string& s : odd) {
        EXPECT_EQ(store->Get(s), "value of " + s) << "key: " << s.substr(0, 40);
    }
    // A key that looks like SQL stays a key: the table and its neighbours are still there.
    store->Remove("'); DROP TABLE kv; --");
    EXPECT_FALSE(store->Has("'); DROP TABLE kv; --"));
    EXPECT_EQ(store->Get("_playerSave_template"), "value of _playerSave_template");
    EXPECT_FALSE(store->Has("nul")) << "the key with a NUL inside is not cut short";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                    return std::make_unique<MemoryKeyValueStore>();
                                }},
                      StoreKind{
                          "Sqlite",
                          [](const std::filesystem::path& dir) -> std::unique_ptr<KeyValueStore> {
                              return SqliteKeyValueStore::Open(dir / "profile.db");
                          }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
