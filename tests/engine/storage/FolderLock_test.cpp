/*
 * Checks that a folder's lock admits one holder at a time, is released with its object, and
 * refuses a lock file that is a symbolic link. Each test works in a scratch folder and reads the
 * outcome from state().
 */
#include "reef/storage/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"

namespace {
namespace fs = std::filesystem;
using reef::FolderLock;

// A second lock in the same process opens the file again, which flock treats as another holder.
TEST(FolderLock, ASecondCopyIsRefusedWhileTheFirstHoldsIt) {
    std::string folder = testing_support::scratchDirectory("lock");
    FolderLock first(folder);
    ASSERT_EQ(first.state(), FolderLock::State::Held);
    // The temporary second lock is gone at the end of the statement.
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::InUse);
    struct stat info {};
    ASSERT_EQ(stat(first.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FolderLock, DeletingTheLockFileLetsNoSecondCopyIn) {
    std::string folder = testing_support::scratchDirectory("lock");
    FolderLock first(folder);
    ASSERT_EQ(first.state(), FolderLock::State::Held);
    // A new file under the same name would be unlocked, so a lock on the file alone would let the
    // second copy in.
    fs::remove(first.path());
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::InUse);
}

TEST(FolderLock, IsFreeAgainOnceReleased) {
    std::string folder = testing_support::scratchDirectory("lock");
    { FolderLock first(folder); }
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);
}

TEST(FolderLock, ASymlinkedLockFileIsNotFollowed) {
    std::string folder = testing_support::scratchDirectory("lock");
    fs::path elsewhere = fs::path(folder) / "elsewhere";
    // The temporary stream closes at once, so the link's target exists with its text.
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, fs::path(folder) / ".lock");
    FolderLock lock(folder);
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_NE(lock.reason().find("symbolic link"), std::string::npos) << lock.reason();
}

}  // namespace
