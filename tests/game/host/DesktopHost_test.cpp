// Runs the real `fishing` binary headless, several times on one data folder,
// and reads what it left: the settings store and the analytics record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/storage/SettingsStore.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult runGame(const std::string& dataDir, const std::string& netTime, const std::string& args) {
    std::string command = "FISHING_DATA_DIR='" + dataDir + "' FISHING_NET_TIME='" + netTime +
                          "' FISHING_USER_ID= '" FISHING_HOST_BINARY "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t countOf(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Opens the folder's settings store in this process, as the next run would.
class StoreView {
public:
    explicit StoreView(const std::string& dataDir) {
        setenv("FISHING_DATA_DIR", dataDir.c_str(), 1);
        reef::SettingsStore::resetInstance();
        store_ = reef::SettingsStore::getInstance();
    }
    ~StoreView() { reef::SettingsStore::resetInstance(); }
    reef::SettingsStore* operator->() const { return store_; }

private:
    reef::SettingsStore* store_;
};

constexpr const char* kNewYear = "1767225600";             // 2026-01-01 00:00 UTC
constexpr const char* kNewYearPlus25Hours = "1767315600";  // 25 hours later

TEST(DesktopHost, HelpAndVersionNeedNoDataFolder) {
    RunResult help = runGame("/nonexistent/never/created", kNewYear, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    RunResult version = runGame("/nonexistent/never/created", kNewYear, "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("fishing ", 0), 0u);
}

TEST(DesktopHost, BadFlagsExplainThemselves) {
    RunResult bad = runGame("/nonexistent/never/created", kNewYear, "--size banana");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--size"), std::string::npos);
    RunResult unknown = runGame("/nonexistent/never/created", kNewYear, "--fly");
    EXPECT_EQ(unknown.exitCode, 2);
}

TEST(DesktopHost, ProfilePersistsAcrossRunsAndTheCheckInAdvancesWithTheDay) {
    std::string dataDir = testing_support::scratchDirectory("profile");

    RunResult first = runGame(dataDir, kNewYear, "--headless --seconds 2");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string userId;
    int checkIndex = 0;
    {
        StoreView store(dataDir);
        EXPECT_TRUE(store->getBoolForKey("umJinru"));
        userId = store->getStringForKey("desktopUserId");
        EXPECT_FALSE(userId.empty());
        checkIndex = store->getIntegerForKey("checkIndex", -100);
        EXPECT_NE(checkIndex, -100);
        // A new player's coins stay in memory until they first change.
        EXPECT_FALSE(store->hasKey("m_score"));
    }
    std::string record = readFile(dataDir + "/analytics.jsonl");
    EXPECT_EQ(countOf(record, "\"id\":\"jinru\""), 1u);
    EXPECT_EQ(countOf(record, "\"kind\":\"start\""), 1u);

    RunResult second = runGame(dataDir, kNewYear, "--headless --seconds 2");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    {
        StoreView store(dataDir);
        EXPECT_EQ(store->getStringForKey("desktopUserId"), userId);
        EXPECT_EQ(store->getIntegerForKey("checkIndex", -100), checkIndex);
    }
    record = readFile(dataDir + "/analytics.jsonl");
    EXPECT_EQ(countOf(record, "\"id\":\"jinru\""), 1u) << "sent once across restarts";
    EXPECT_EQ(countOf(record, "\"kind\":\"start\""), 2u);

    RunResult third = runGame(dataDir, kNewYearPlus25Hours, "--headless --seconds 2");
    ASSERT_EQ(third.exitCode, 0) << third.output;
    {
        StoreView store(dataDir);
        EXPECT_EQ(store->getIntegerForKey("checkIndex", -100), (checkIndex + 1) % 7);
    }
}

TEST(DesktopHost, ScreenshotOfAHeadlessRun) {
    std::string dataDir = testing_support::scratchDirectory("shot");
    std::string shot = dataDir + "/frame.png";
    RunResult run = runGame(dataDir, kNewYear,
                            "--headless --size 640x360 --seconds 1 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream file(shot, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
