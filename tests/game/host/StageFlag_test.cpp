// --stage takes only the stages the game ships (ten): anything else is refused with one line
// and exit code 2, as other bad arguments are.
#include <gtest/gtest.h>

#include <string>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

constexpr const char* kStageNetTime = "1767225600";  // 2026-01-01 00:00 UTC

TEST(StageFlag, AStageTheGameDoesNotHaveIsRefusedWithOneLine) {
    struct Case {
        const char* stage;
        const char* line;
    };
    for (const Case& c : {
             Case{"11", "fishing: --stage 11: the game has stages 1 to 10"},
             Case{"0",
                  "fishing: --stage wants a stage number from 1 to 9999, not '0' (see --help)"},
             Case{"abc",
                  "fishing: --stage wants a stage number from 1 to 9999, not 'abc' (see --help)"},
             Case{"-3",
                  "fishing: --stage wants a stage number from 1 to 9999, not '-3' (see --help)"},
         }) {
        SCOPED_TRACE(c.stage);
        // A folder the game makes, private: nothing to say about it.
        std::string dataDir = testing_support::scratchDirectory("stage") + "/fishing";
        RunResult run =
            runGame(dataDir, kStageNetTime, std::string("--headless --frames 2 --stage ") + c.stage,
                    Terminal::AsAPlayerSees);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output, std::string(c.line) + "\n");
    }
}

TEST(StageFlag, TheLastStageIsPlayed) {
    std::string dataDir = testing_support::scratchDirectory("stage");
    std::string state = dataDir + "/state.json";
    RunResult run =
        runGame(dataDir, kStageNetTime, "--headless --frames 2 --stage 10 --dump-state " + state,
                Terminal::AsAPlayerSees);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string dump = readFile(state);
    EXPECT_NE(dump.find("\"screen\": \"battle\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"stage\": 10,"), std::string::npos) << dump;
}

}  // namespace
