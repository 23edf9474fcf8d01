// The automatic player, through the real binary, from a fresh profile.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

long figure(const std::string& output, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(pattern)))
        return -1;
    return std::stol(match[1]);
}

}  // namespace

// From the title screen it finds its way into the first stage, shoots, catches and pays.
TEST(AutoPlayer, PlaysAMinuteFromTheTitleAndSummarisesIt) {
    std::string dataDir = testing_support::scratchDirectory("bot-minute");
    RunResult run =
        runGame(dataDir, "",
                "--headless --bot --seed 21 --seconds 60 --dump-state " + dataDir + "/state.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "bot: simulated time 60.0 s (3600 frames)"), 1u) << run.output;
    long shots = figure(run.output, R"(bot: shots (\d+))");
    long catches = figure(run.output, R"(catches (\d+))");
    long spent = figure(run.output, R"(coins spent (\d+))");
    long won = figure(run.output, R"(won (\d+))");
    EXPECT_GT(shots, 50);
    EXPECT_GT(catches, 0);
    EXPECT_GT(spent, 0);
    EXPECT_GT(won, 0);
    EXPECT_EQ(countOf(run.output, "return per coin spent "), 1u);
    EXPECT_EQ(countOf(run.output, "stages cleared "), 1u);
    EXPECT_EQ(countOf(readFile(dataDir + "/state.json"), "\"screen\": \"battle\""), 1u);
}
