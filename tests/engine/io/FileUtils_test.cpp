/*
 * Checks FileUtils against real files in scratch folders. The first half covers lookup: a name is
 * tried against an ordered list of search paths under a resource root, and a found path is
 * remembered. The second half covers getWritablePath, which picks the data folder from environment
 * variables, creates it and narrows its permissions. FileUtils is one shared instance and the
 * environment belongs to the whole process, so the fixtures put both back after each test.
 * LogCapture shows what was reported, since several outcomes are visible only in the log.
 */
#include "reef/io/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TestSupport.h"

namespace {
namespace fs = std::filesystem;
using reef::FileUtils;
using testing_support::LogCapture;
using testing_support::scratchDirectory;

// Makes the parent folders first, because opening a stream does not create them. Binary mode keeps
// line endings as given.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A resource root with the same name in two folders, and one name only in the second.
class FileUtilsTest : public ::testing::Test {
protected:
    // The contents name the folder they lie in, so reading "shared.txt" tells which search path
    // won.
    void SetUp() override {
        root_ = scratchDirectory("root");
        writeFile(fs::path(root_) / "ios/shared.txt", "from ios");
        writeFile(fs::path(root_) / "music/sound/shared.txt", "from sound");
        writeFile(fs::path(root_) / "music/sound/only.mp3", "mp3");
        writeFile(fs::path(root_) / "top.csv", "a,b");
        files()->setDefaultResourceRoot(root_);
    }
    // The instance outlives the test; without the reset the next one would inherit this root and
    // these search paths.
    void TearDown() override { files()->reset(); }

    static FileUtils* files() { return FileUtils::getInstance(); }
    std::string root_;
};

TEST_F(FileUtilsTest, StartsWithTheRootAsTheOnlySearchPath) {
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(files()->fullPathForFilename("top.csv"), root_ + "/top.csv");
    // Lookup does not descend into subfolders: the name exists twice below the root, yet neither
    // copy is found until its folder is a search path.
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), "");
}

TEST_F(FileUtilsTest, TriesSearchPathsInOrder) {
    files()->addSearchPath("ios");
    files()->addSearchPath("music/sound");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from ios");
    EXPECT_EQ(files()->getStringFromFile("only.mp3"), "mp3");
    // Adding paths appends to the list, so the root is still searched.
    EXPECT_EQ(files()->getStringFromFile("top.csv"), "a,b");

    // Replaces the whole list. "shared.txt" was just found in "ios", so a remembered path must not
    // outlive the change of order.
    files()->setSearchPaths({"music/sound", "ios"});
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from sound");
    EXPECT_EQ(files()->fullPathForFilename("top.csv"), "") << "the root is no longer searched";
}

TEST_F(FileUtilsTest, AFoundPathIsRememberedOnlyWhileItHoldsTheFile) {
    files()->setSearchPaths({"ios", "music/sound"});
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from ios");
    // The lookup above has left this path remembered, and removing the file makes it stale. The
    // next lookup has to notice and go on to the second folder.
    fs::remove(fs::path(root_) / "ios/shared.txt");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from sound") << "the next path holds it";
    fs::remove(fs::path(root_) / "music/sound/shared.txt");
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), "") << "gone is gone";
    writeFile(fs::path(root_) / "ios/shared.txt", "back in ios");
    // Sets the same root again before the lookup, which must then see the file that has come back.
    files()->setDefaultResourceRoot(root_);
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "back in ios");
}

TEST_F(FileUtilsTest, AddingAPathTwiceKeepsItsFirstPlace) {
    files()->setSearchPaths({"", "ios", "music/sound/"});
    // With its trailing slash removed this equals an entry already in the list, which stays in
    // second place instead of moving to the end.
    files()->addSearchPath("ios/");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"", "ios", "music/sound"}));
}

TEST_F(FileUtilsTest, NamesMayHoldFoldersAndAbsolutePathsStandAlone) {
    EXPECT_EQ(files()->getStringFromFile("music/sound/only.mp3"), "mp3");
    std::string absolute = root_ + "/ios/shared.txt";
    // An absolute name is returned unchanged rather than joined to a search path, but the file
    // must still exist, as the last check shows.
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files()->isFileExist(absolute));
    EXPECT_EQ(files()->fullPathForFilename(root_ + "/ios/missing.txt"), "");
}

TEST_F(FileUtilsTest, AnAbsoluteSearchPathIsNotUnderTheRoot) {
    std::string elsewhere = scratchDirectory("elsewhere");
    writeFile(fs::path(elsewhere) / "far.png", "png");
    files()->addSearchPath(elsewhere);
    // Joining this path to the root would give a folder that does not exist, so the file would be
    // missed.
    EXPECT_EQ(files()->fullPathForFilename("far.png"), elsewhere + "/far.png");
}

TEST_F(FileUtilsTest, FoldersAreNotFiles) {
    // Makes "sound" a name that does exist on disk, so the refusal below comes from its being a
    // folder and not from its being absent.
    files()->addSearchPath("music");
    EXPECT_FALSE(files()->isFileExist("sound"));
    EXPECT_FALSE(files()->isFileExist(""));
}

TEST_F(FileUtilsTest, ReadsBinaryBytesExactly) {
    // The length is given because the first byte is zero: built from the bare literal, the string
    // would end there and hold nothing. The line-ending bytes would show up any text-mode
    // translation.
    const std::string bytes("\x00\r\n\xff\x1a\n", 6);
    writeFile(fs::path(root_) / "table.bin", bytes);
    std::vector<uint8_t> data = files()->getFileData("table.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

// A relative root (FISHING_ASSETS=build/default/assets) gave relative found paths, which a
// second lookup took against the root again: the tables read by their found paths were missed.
TEST_F(FileUtilsTest, ARelativeRootIsTakenAgainstTheWorkingFolderOnce) {
    std::error_code error;
    fs::path before = fs::current_path();
    // Drops the absolute root that SetUp gave, so that the relative one below starts from a clean
    // state.
    files()->reset();
    // Moves to the root's parent, where the root's last folder name alone is a valid relative
    // path.
    fs::current_path(fs::path(root_).parent_path());
    LogCapture log;
    files()->setDefaultResourceRoot(fs::path(root_).filename().string() + "/");
    // The relative root is stored as an absolute path, and without the trailing slash it was
    // given.
    EXPECT_EQ(files()->getDefaultResourceRoot(), root_);
    EXPECT_TRUE(log.contains("the resource root " + fs::path(root_).filename().string() +
                             " is relative; it is " + root_));
    files()->addSearchPath("ios");
    std::string found = files()->fullPathForFilename("shared.txt");
    EXPECT_EQ(files()->getStringFromFile(found), "from ios") << "read again by its found path";
    // The root was fixed when it was set. If it were resolved at each lookup, this move would send
    // the next read to the wrong folder.
    fs::current_path(scratchDirectory("another-working-folder"));
    EXPECT_EQ(files()->getStringFromFile("top.csv"), "a,b") << "a later change of folder";
    // The working folder belongs to the whole process, so later tests need it back. The error-code
    // form keeps a failure here from throwing.
    fs::current_path(before, error);
}

TEST_F(FileUtilsTest, AMissingFileGivesNoDataAndALogLine) {
    LogCapture log;
    // An empty result could also come from an empty file, so the log line is what tells a missing
    // one apart.
    EXPECT_TRUE(files()->getFileData("nowhere.csv").empty());
    EXPECT_TRUE(log.contains("\"nowhere.csv\" is in none of the search paths"));
}

// The writable folder follows the environment; each case sets and restores it.
class WritablePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The optional keeps "not set" apart from "set to nothing". The value is copied
            // because the pointer from getenv may not survive later changes to the environment.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            // Every test starts with none of the three set, so the settings of the machine it runs
            // on cannot decide the result.
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, since writing an empty value would not
    // be the same state.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // Only these are saved and restored: a test that sets another variable must add it here, or
    // the value leaks into later tests.
    static constexpr const char* kNames[] = {"FISHING_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Each step sets a stronger variable while the weaker ones stay set, so precedence is tested and
// not mere presence. HOME gets ".local/share/fishing" appended, XDG_DATA_HOME gets "fishing", and
// FISHING_DATA_DIR is used as it stands, less its trailing slash.
TEST_F(WritablePathTest, PrefersTheGameVariableThenXdgThenHome) {
    std::string dir = scratchDirectory("data");
    setenv("HOME", (dir + "/home").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/home/.local/share/fishing");
    setenv("XDG_DATA_HOME", (dir + "/xdg/").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/xdg/fishing");
    setenv("FISHING_DATA_DIR", (dir + "/game/").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/game");
    // Asking for the path is what creates the folder.
    EXPECT_TRUE(fs::is_directory(dir + "/game"));
}

TEST_F(WritablePathTest, AFolderThatCannotBeMadeIsLogged) {
    std::string dir = scratchDirectory("data");
    // A plain file where a parent folder is needed makes creation fail whatever rights the test
    // runs with.
    writeFile(fs::path(dir) / "plain-file", "x");
    setenv("FISHING_DATA_DIR", (dir + "/plain-file/fishing").c_str(), 1);
    LogCapture log;
    // The path is returned even though no folder is there, so only the log tells of the failure.
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/plain-file/fishing");
    EXPECT_TRUE(log.contains("cannot create the data folder"));
}

TEST_F(WritablePathTest, AFolderItMakesIsPrivateToItsOwner) {
    std::string dir = scratchDirectory("data");
    setenv("FISHING_DATA_DIR", (dir + "/game").c_str(), 1);
    // Called for its effect on the disk; the mode checked next is 0700.
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(fs::status(dir + "/game").permissions(), fs::perms::owner_all);
}

// A data folder made before, open to others: the game's files in it and the folder become
// the owner's only; the player's own files and whatever a link points at are left alone.
class OpenDataFolderTest : public WritablePathTest {
protected:
    void SetUp() override {
        // Has to come first: it unsets the variables, which would wipe out the one set below, and
        // it must save the values from before the test.
        WritablePathTest::SetUp();
        dir_ = scratchDirectory("data");
        folder_ = fs::path(dir_) / "game";
        fs::create_directories(folder_);
        setenv("FISHING_DATA_DIR", folder_.c_str(), 1);
    }
    fs::path make(const std::string& name, fs::perms mode) const {
        fs::path path = folder_ / name;
        writeFile(path, "x");
        // Set explicitly after writing, because the mode a new file gets depends on the process
        // umask.
        fs::permissions(path, mode);
        return path;
    }
    // Reads the entry itself without following a link, so a link cannot pass off its target's mode
    // as its own.
    static fs::perms modeOf(const fs::path& path) { return fs::symlink_status(path).permissions(); }

    static constexpr fs::perms kOpen = fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::group_read | fs::perms::others_read;  // 0644
    static constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    std::string dir_;
    fs::path folder_;
};

TEST_F(OpenDataFolderTest, TheFolderAndTheGameFilesInItBecomePrivateWithOneLine) {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);  // 0755
    // Not just the main files: the journal, the set-aside bad copy, the rotated logs and the lock
    // count too. The eight names here are the "8" expected in the log line, so change both
    // together.
    const char* gameFiles[] = {
        "settings.sqlite", "settings.sqlite-wal", "settings.sqlite.bad-20260101-000000",
        "analytics.jsonl", "analytics.jsonl.1",   ".lock",
        "fishing.log", "fishing.log.1"};
    for (const char* name : gameFiles)
        make(name, kOpen);
    fs::path notes = make("notes.txt", kOpen);
    fs::path elsewhere = fs::path(dir_) / "elsewhere.txt";
    writeFile(elsewhere, "x");
    fs::permissions(elsewhere, kOpen);
    // The link bears a game file's name but points outside the folder. Following it would change a
    // foreign file, and counting it would make the total nine.
    fs::create_symlink(elsewhere, folder_ / "settings.sqlite-shm");
    LogCapture log;
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder_.string());
    EXPECT_EQ(modeOf(folder_), fs::perms::owner_all);
    for (const char* name : gameFiles)
        EXPECT_EQ(modeOf(folder_ / name), kPrivate) << name;
    EXPECT_EQ(modeOf(notes), kOpen) << "not a file the game makes";
    EXPECT_EQ(modeOf(elsewhere), kOpen) << "a link is not followed";
    // The folder and its eight files share a single line, not one line each.
    EXPECT_EQ(log.count("FileUtils:"), 1u);
    EXPECT_TRUE(log.contains("(mode 0755); it is now private to you (0700)"))
        << log.lines().front();
    EXPECT_TRUE(log.contains("8 of the game's files"));
    // A fresh capture sees only the second call, which finds every mode already right and so stays
    // silent.
    LogCapture again;
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(again.lines().size(), 0u) << "private already: nothing to say";
}

TEST_F(OpenDataFolderTest, AnOpenFileInAPrivateFolderIsMadePrivate) {
    // The folder itself needs no change here, which shows that the files in it are checked all the
    // same.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::path profile = make("settings.sqlite", kOpen);
    LogCapture log;
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(modeOf(profile), kPrivate);
    EXPECT_EQ(log.count("FileUtils:"), 1u);
    EXPECT_TRUE(log.contains("1 of them are now private"));
}

TEST_F(OpenDataFolderTest, WhatItsOwnerMadeReadOnlyIsLeftAsItIs) {
    const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec;  // 0555
    const fs::perms readOnlyFile =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;  // 0444
    fs::path profile = make("settings.sqlite", readOnlyFile);
    fs::path journal = make("settings.sqlite-wal", kOpen);
    // Done after both files are made, since an ordinary user cannot create files in a folder
    // without write permission.
    fs::permissions(folder_, readOnlyFolder);
    {
        // The block ends this capture before the second one starts, so the two calls are judged
        // apart.
        LogCapture log;
        FileUtils::getInstance()->getWritablePath();
        EXPECT_EQ(modeOf(folder_), readOnlyFolder);
        EXPECT_EQ(modeOf(journal), kOpen) << "nothing in a read-only folder is touched";
        EXPECT_EQ(log.count("FileUtils:"), 0u);
    }
    // With the folder writable again its files are considered: the journal goes from 0644 to 0600,
    // while the profile, which its owner cannot write, keeps 0444. Hence a count of one.
    fs::permissions(folder_, fs::perms::owner_all);
    LogCapture log;
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(modeOf(profile), readOnlyFile) << "a read-only profile is played read-only";
    EXPECT_EQ(modeOf(journal), kPrivate);
    EXPECT_TRUE(log.contains("1 of them are now private"));
}

TEST_F(OpenDataFolderTest, AFolderReachedThroughALinkIsLeftAsItIs) {
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder_, open);
    fs::path profile = make("settings.sqlite", kOpen);
    fs::path link = fs::path(dir_) / "link";
    fs::create_directory_symlink(folder_, link);
    // The variable names the link and not the folder behind it. Both the 0755 folder and the 0644
    // file would be narrowed if the path were given directly.
    setenv("FISHING_DATA_DIR", link.c_str(), 1);
    LogCapture log;
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(modeOf(folder_), open);
    EXPECT_EQ(modeOf(profile), kOpen);
    EXPECT_EQ(log.count("FileUtils:"), 0u);
}

}  // namespace
