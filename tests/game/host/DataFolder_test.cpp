// The player's data folder is private to the player: the folder 0700, the game's files in it
// 0600, whether the game makes them now or finds them open from before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderNetTime = "1767225600";  // 2026-01-01 00:00 UTC
constexpr const char* kFolderPlay = "--headless --bot --seed 1 --seconds 5";
constexpr fs::perms kFolderOthersAccess = fs::perms::group_all | fs::perms::others_all;

/// The names in the folder that others may read, write or enter, the folder itself as ".".
std::string namesOpenToOthers(const fs::path& folder) {
    std::string open;
    if ((fs::status(folder).permissions() & kFolderOthersAccess) != fs::perms::none)
        open += ". ";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if ((entry.symlink_status().permissions() & kFolderOthersAccess) != fs::perms::none)
            open += entry.path().filename().string() + " ";
    }
    return open;
}

size_t linesWith(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DataFolder, AFolderTheGameMakesAndEveryFileInItArePrivate) {
    fs::path folder = fs::path(testing_support::scratchDirectory("fresh")) / "fishing";
    RunResult run = runGame(folder.string(), kFolderNetTime, kFolderPlay);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_TRUE(fs::exists(folder / "settings.sqlite"));
    EXPECT_TRUE(fs::exists(folder / "fishing.log"));
    EXPECT_EQ(namesOpenToOthers(folder), "");
    EXPECT_EQ(linesWith(run.output, "open to other users"), 0u);
}

TEST(DataFolder, AnOpenFolderFromBeforeIsMadePrivateWithOneLine) {
    fs::path folder = testing_support::scratchDirectory("from-before");
    ASSERT_EQ(runGame(folder.string(), kFolderNetTime, kFolderPlay).exitCode, 0);
    // As an older game left it: the folder 0755, its files 0644.
    const fs::perms file = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), file);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    ASSERT_NE(namesOpenToOthers(folder), "");
    RunResult run = runGame(folder.string(), kFolderNetTime, kFolderPlay);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_EQ(namesOpenToOthers(folder), "");
    EXPECT_EQ(linesWith(run.output, "open to other users"), 1u) << run.output.substr(0, 4000);
    EXPECT_EQ(linesWith(run.output, "(mode 0755); it is now private to you (0700)"), 1u);
}

}  // namespace
