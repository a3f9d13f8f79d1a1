#include "engine/services/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Two games on one directory would each write their whole profile, the last one over the
// other's progress: the second is refused, and says which directory and which process.
TEST(DataDirectoryLockTest, ASecondHolderIsRefusedNamingTheDirectoryAndTheFirst) {
    TempDir dir;
    DataDirectoryLock first = DataDirectoryLock::Acquire(dir.path());
    ASSERT_TRUE(first.Held());
    try {
        DataDirectoryLock::Acquire(dir.path());
        FAIL() << "two holders of one data directory";
    } catch (const StorageError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
        EXPECT_NE(message.find("in use by another running game"), std::string::npos) << message;
        EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos)
            << message;
    }
    // Another directory is free all the same.
    TempDir other;
    EXPECT_TRUE(DataDirectoryLock::Acquire(other.path()).Held());
}

TEST(DataDirectoryLockTest, ReleasedWithItsHolderAndMovedWithoutLettingGo) {
    TempDir dir;
    {
        DataDirectoryLock first = DataDirectoryLock::Acquire(dir.path());
        DataDirectoryLock moved = std::move(first);
        EXPECT_FALSE(first.Held());
        EXPECT_THROW(DataDirectoryLock::Acquire(dir.path()), StorageError);
    }
    EXPECT_TRUE(DataDirectoryLock::Acquire(dir.path()).Held()) << "free once its holder is gone";
}

TEST(DataDirectoryLockTest, ADirectoryWhereNoLockFileCanBeMadeIsAStorageError) {
    TempDir dir;
    EXPECT_THROW(DataDirectoryLock::Acquire(dir / "missing"), StorageError);
}

}  // namespace
}  // namespace engine
