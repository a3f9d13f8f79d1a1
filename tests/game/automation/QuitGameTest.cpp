#include "game/automation/QuitGame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/services/StorageError.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class QuitGameTest : public testing::GameFixture {};

// Refuses every write, as a profile database locked by another process does.
class LockedStore : public engine::MemoryKeyValueStore {
public:
    void Set(std::string_view, std::string_view) override {
        throw engine::StorageError("key-value store \"profile.db\": database is locked");
    }
};

// Refuses every send, as an outbox on a full disk does.
class FullDiskSink : public engine::MemoryAnalyticsSink {
public:
    void SendEventsBuffer() override {
        throw engine::StorageError(
            "analytics outbox \"analytics.ndjson\": No space left on device");
    }
};

TEST_F(QuitGameTest, AQuitSavesTheLoadedProfileAndFlushesEverything) {
    Build();
    world->playerStorage.LoadPlayer();
    world->playerStorage.ConcretePlayer().ChangeCoins(25);
    std::ostringstream trace, err;
    trace << "a line\n";
    EXPECT_EQ(QuitGame(*world, analytics, &trace, err), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_NE(store.Get("_playerSave_template").value_or("").find("\"playerCoins\":25,"),
              std::string::npos);
    EXPECT_EQ(analytics.sends, 1);
}

// Whatever refuses to be written at quit is said on stderr and makes the status non-zero; the
// teardown itself never throws.
TEST_F(QuitGameTest, WhatCannotBeWrittenAtQuitIsSaidAndMakesTheStatusTwo) {
    struct Case {
        bool lockedStore;
        bool fullDisk;
        const char* says;
    };
    const Case cases[] = {
        {true, false, "database is locked"},
        {false, true, "No space left on device"},
        {true, true, "quit without saving the profile"},
    };
    for (const Case& c : cases) {
        LockedStore locked;
        FullDiskSink full;
        Build();
        world->playerStorage.LoadPlayer();
        if (c.lockedStore) world->playerStorage.store = &locked;
        std::ostringstream err;
        int status = -1;
        EXPECT_NO_THROW(
            status =
                QuitGame(*world, c.fullDisk ? static_cast<engine::AnalyticsSink&>(full) : analytics,
                         nullptr, err));
        EXPECT_EQ(status, 2) << c.says;
        // The run hands the world its stderr for warnings too.
        const std::string said = warnings.str() + err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NO_THROW(world.reset());
        ResetGameStatics();
        warnings.str("");
    }
}

}  // namespace
}  // namespace game
