/*
 * Checks how the difficulty choice is loaded from a key-value store, replaced, cycled by the
 * selector and carried from one run of the program to the next. The setting is wired by hand with
 * a store, a warning stream and sometimes a shared target before Load is called. An absent,
 * unknown or unreadable value is played as Normal, and the last two also give a warning. The final
 * test runs the real binary twice on one data directory.
 */
#include "game/profile/DifficultySetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/StorageError.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A store whose reads fail, as a damaged database's do.
class UnreadableStore : public engine::MemoryKeyValueStore {
public:
    // Only reading is replaced; writing still goes to the memory store underneath.
    std::optional<std::string> Get(std::string_view) const override {
        throw engine::StorageError("profile.db: the disk is damaged");
    }
};

struct StoredCase {
    const char* what;
    std::optional<std::string> stored;  // the key's value; none for a new player
    bool unreadable;
    Difficulty played;
    bool warned;
};

TEST(DifficultySettingTest, TheStoredChoiceOrNormal) {
    const StoredCase cases[] = {
        {"a new player", std::nullopt, false, Difficulty::Normal, false},
        {"a stored choice", "hard", false, Difficulty::Hard, false},
        {"classic", "classic", false, Difficulty::Classic, false},
        {"a value no difficulty has", "nightmare", false, Difficulty::Normal, true},
        {"a store that cannot be read", std::nullopt, true, Difficulty::Normal, true},
    };
    for (const StoredCase& c : cases) {
        engine::MemoryKeyValueStore memory;
        UnreadableStore broken;
        // Bound by reference so that the failing Get stays in force; a copy would be a plain
        // memory store.
        engine::MemoryKeyValueStore& store = c.unreadable ? broken : memory;
        if (c.stored) store.Set(DifficultySetting::kKey, *c.stored);
        std::ostringstream warnings;
        // Starts at Classic, so a Normal or Hard found here later must have been written by Load.
        Difficulty shared = Difficulty::Classic;
        DifficultySetting setting;
        setting.store = &store;
        setting.warnings = &warnings;
        setting.target = &shared;
        setting.Load();
        EXPECT_EQ(setting.Current(), c.played) << c.what;
        EXPECT_EQ(shared, c.played) << c.what;
        const std::string said = warnings.str();
        EXPECT_EQ(said.empty(), !c.warned) << c.what << ": " << said;
        // The text must begin with "warning" and its first line break must be its last character.
        // Empty text fails the first half, which is what the cases without a warning expect.
        EXPECT_EQ(said.find("warning") == 0 && said.find('\n') == said.size() - 1, c.warned)
            << c.what << ": one warning line, got " << said;
        // The failing store is left out because this read would throw as well.
        if (!c.unreadable) {
            EXPECT_EQ(store.Get(DifficultySetting::kKey), c.stored) << c.what << ": kept as it was";
        }
    }
}

TEST(DifficultySettingTest, AChoiceReplacesAnUnreadableValue) {
    engine::MemoryKeyValueStore store;
    store.Set(DifficultySetting::kKey, "\xFF");
    std::ostringstream warnings;
    DifficultySetting setting;
    setting.store = &store;
    setting.warnings = &warnings;
    setting.Load();
    // No target is given here, so Set has to manage with the store and the warnings alone. It
    // writes the lower-case name over the bad bytes.
    setting.Set(Difficulty::Hard);
    EXPECT_EQ(store.Get(DifficultySetting::kKey), "hard");
}

TEST(DifficultySettingTest, TheSelectorCyclesClassicNormalHard) {
    const std::pair<Difficulty, const char*> cycle[] = {{Difficulty::Classic, "CLASSIC"},
                                                        {Difficulty::Normal, "NORMAL"},
                                                        {Difficulty::Hard, "HARD"}};
    for (size_t i = 0; i < std::size(cycle); ++i) {
        EXPECT_EQ(DifficultySetting::Caption(cycle[i].first), cycle[i].second);
        // The index wraps round: after Hard at 2 comes (2 + 1) % 3 = 0, Classic again.
        EXPECT_EQ(DifficultySetting::Next(cycle[i].first), cycle[(i + 1) % std::size(cycle)].first);
    }
}

// Given once, the choice is kept: the next headless run plays by it without the flag.
TEST(DifficultySettingTest, TheFlagIsKeptForTheRunsAfter) {
    engine::testing::TempDir dir;
    const std::string data = " --data-dir '" + (dir.path() / "data").string() + "'";
    auto r = testing::RunAbyss("--headless --max-seconds 1 --difficulty hard" + data);
    ASSERT_EQ(r.status, 0) << r.output;
    // Same data directory but no flag, so "hard" in this output can only come from what the first
    // run stored.
    r = testing::RunAbyss("--headless --autoplay --levels 1 --seed 4" + data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\"difficulty\":\"hard\""), std::string::npos) << r.output;
}

}  // namespace
}  // namespace game
