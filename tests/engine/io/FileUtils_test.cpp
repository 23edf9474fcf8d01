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

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A resource root with the same name in two folders, and one name only in the second.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratchDirectory("root");
        writeFile(fs::path(root_) / "ios/shared.txt", "from ios");
        writeFile(fs::path(root_) / "music/sound/shared.txt", "from sound");
        writeFile(fs::path(root_) / "music/sound/only.mp3", "mp3");
        writeFile(fs::path(root_) / "top.csv", "a,b");
        files()->setDefaultResourceRoot(root_);
    }
    void TearDown() override { files()->reset(); }

    static FileUtils* files() { return FileUtils::getInstance(); }
    std::string root_;
};

TEST_F(FileUtilsTest, StartsWithTheRootAsTheOnlySearchPath) {
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(files()->fullPathForFilename("top.csv"), root_ + "/top.csv");
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), "");
}

TEST_F(FileUtilsTest, TriesSearchPathsInOrder) {
    files()->addSearchPath("ios");
    files()->addSearchPath("music/sound");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from ios");
    EXPECT_EQ(files()->getStringFromFile("only.mp3"), "mp3");
    EXPECT_EQ(files()->getStringFromFile("top.csv"), "a,b");

    files()->setSearchPaths({"music/sound", "ios"});
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from sound");
    EXPECT_EQ(files()->fullPathForFilename("top.csv"), "") << "the root is no longer searched";
}

TEST_F(FileUtilsTest, AFoundPathIsRememberedOnlyWhileItHoldsTheFile) {
    files()->setSearchPaths({"ios", "music/sound"});
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from ios");
    fs::remove(fs::path(root_) / "ios/shared.txt");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from sound") << "the next path holds it";
    fs::remove(fs::path(root_) / "music/sound/shared.txt");
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), "") << "gone is gone";
    writeFile(fs::path(root_) / "ios/shared.txt", "back in ios");
    files()->setDefaultResourceRoot(root_);
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "back in ios");
}

TEST_F(FileUtilsTest, AddingAPathTwiceKeepsItsFirstPlace) {
    files()->setSearchPaths({"", "ios", "music/sound/"});
    files()->addSearchPath("ios/");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"", "ios", "music/sound"}));
}

TEST_F(FileUtilsTest, NamesMayHoldFoldersAndAbsolutePathsStandAlone) {
    EXPECT_EQ(files()->getStringFromFile("music/sound/only.mp3"), "mp3");
    std::string absolute = root_ + "/ios/shared.txt";
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files()->isFileExist(absolute));
    EXPECT_EQ(files()->fullPathForFilename(root_ + "/ios/missing.txt"), "");
}

TEST_F(FileUtilsTest, AnAbsoluteSearchPathIsNotUnderTheRoot) {
    std::string elsewhere = scratchDirectory("elsewhere");
    writeFile(fs::path(elsewhere) / "far.png", "png");
    files()->addSearchPath(elsewhere);
    EXPECT_EQ(files()->fullPathForFilename("far.png"), elsewhere + "/far.png");
}

TEST_F(FileUtilsTest, FoldersAreNotFiles) {
    files()->addSearchPath("music");
    EXPECT_FALSE(files()->isFileExist("sound"));
    EXPECT_FALSE(files()->isFileExist(""));
}

TEST_F(FileUtilsTest, ReadsBinaryBytesExactly) {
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
    files()->reset();
    fs::current_path(fs::path(root_).parent_path());
    LogCapture log;
    files()->setDefaultResourceRoot(fs::path(root_).filename().string() + "/");
    EXPECT_EQ(files()->getDefaultResourceRoot(), root_);
    EXPECT_TRUE(log.contains("the resource root " + fs::path(root_).filename().string() +
                             " is relative; it is " + root_));
    files()->addSearchPath("ios");
    std::string found = files()->fullPathForFilename("shared.txt");
    EXPECT_EQ(files()->getStringFromFile(found), "from ios") << "read again by its found path";
    fs::current_path(scratchDirectory("another-working-folder"));
    EXPECT_EQ(files()->getStringFromFile("top.csv"), "a,b") << "a later change of folder";
    fs::current_path(before, error);
}

TEST_F(FileUtilsTest, AMissingFileGivesNoDataAndALogLine) {
    LogCapture log;
    EXPECT_TRUE(files()->getFileData("nowhere.csv").empty());
    EXPECT_TRUE(log.contains("\"nowhere.csv\" is in none of the search paths"));
}

// The writable folder follows the environment; each case sets and restores it.
class WritablePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    static constexpr const char* kNames[] = {"FISHING_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WritablePathTest, PrefersTheGameVariableThenXdgThenHome) {
    std::string dir = scratchDirectory("data");
    setenv("HOME", (dir + "/home").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/home/.local/share/fishing");
    setenv("XDG_DATA_HOME", (dir + "/xdg/").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/xdg/fishing");
    setenv("FISHING_DATA_DIR", (dir + "/game/").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/game");
    EXPECT_TRUE(fs::is_directory(dir + "/game"));
}

TEST_F(WritablePathTest, AFolderThatCannotBeMadeIsLogged) {
    std::string dir = scratchDirectory("data");
    writeFile(fs::path(dir) / "plain-file", "x");
    setenv("FISHING_DATA_DIR", (dir + "/plain-file/fishing").c_str(), 1);
    LogCapture log;
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/plain-file/fishing");
    EXPECT_TRUE(log.contains("cannot create the data folder"));
}

TEST_F(WritablePathTest, AFolderItMakesIsPrivateToItsOwner) {
    std::string dir = scratchDirectory("data");
    setenv("FISHING_DATA_DIR", (dir + "/game").c_str(), 1);
    FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(fs::status(dir + "/game").permissions(), fs::perms::owner_all);
}

}  // namespace
