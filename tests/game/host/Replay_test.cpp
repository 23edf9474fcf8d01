// Seeded runs, recordings and their replays, and the state dump, through the real binary.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

// The extra flags go last, after --seconds 20, so a caller that passes its own --seconds puts that
// flag on the command line twice.
std::string botRun(const std::string& dataDir, const std::string& extra) {
    return gameCommand(dataDir, "", "--headless --bot --seconds 20 " + extra);
}

// Gives the line without its newline, or an empty string when no digest was printed. Two runs
// without a digest would therefore compare equal, which is why the callers also check that the
// replay's line is not empty.
std::string digestLine(const std::string& output) {
    size_t at = output.find("fishing: state digest ");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and closed
// before a command reads it. An existing file is replaced, which lets one path serve many cases.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Replay, ARecordedRunReplaysToTheSameStateOnAFreshProfile) {
    std::string played = testing_support::scratchDirectory("replay-played");
    std::string replayed = testing_support::scratchDirectory("replay-replayed");
    std::string recording = played + "/run.rec";
    RunResult record = runCommand(
        botRun(played, "--seed 11 --record " + recording + " --dump-state " + played + "/a.json"));
    ASSERT_EQ(record.exitCode, 0) << record.output;
    std::string inputs = readFile(recording);
    EXPECT_GT(countOf(inputs, " press "), 5u) << inputs;
    // Twenty seconds of play make 1200 steps, 60 to the second, and the recording closes with that
    // count.
    EXPECT_EQ(countOf(inputs, "\nend 1200\n"), 1u) << inputs;

    // The replay gets neither --seed nor --bot: both the seed and the bot's presses come from the
    // recording. Its data directory is a different one, so an equal state cannot come from
    // progress the first run saved.
    RunResult replay = runGame(
        replayed, "", "--headless --replay " + recording + " --dump-state " + replayed + "/b.json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    std::string dump = readFile(played + "/a.json");
    EXPECT_EQ(readFile(replayed + "/b.json"), dump);
    EXPECT_EQ(digestLine(replay.output), digestLine(record.output));
    EXPECT_NE(digestLine(replay.output), "");
    // readFile gives an empty string for a file that is not there, so two missing dumps would pass
    // the comparison above. Looking for each key exactly once proves that the dump has content.
    for (const char* key :
         {"\"screen\": \"battle\"", "\"stage\": 1", "\"coins\": ", "\"level\": ",
          "\"experience\": ", "\"fish\": ", "\"bullets\": ", "\"frames\": 1200", "\"digest\": \""})
        EXPECT_EQ(countOf(dump, key), 1u) << key << " in\n" << dump;
}

TEST(Replay, TheSeedDecidesTheWholeRun) {
    std::string dumps[3];
    const char* seeds[3] = {"5", "5", "6"};
    for (int i = 0; i < 3; ++i) {
        // Each run has a directory of its own, so the second run with seed 5 does not start from
        // what the first one left.
        std::string dataDir = testing_support::scratchDirectory("seed-run-" + std::to_string(i));
        RunResult run = runCommand(botRun(dataDir, std::string("--seconds 8 --seed ") + seeds[i] +
                                                       " --dump-state " + dataDir + "/state.json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        dumps[i] = readFile(dataDir + "/state.json");
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    // This also catches dumps that were never written, as three empty strings would be equal.
    EXPECT_NE(dumps[0], dumps[2]);
}

TEST(Replay, ConflictingFlagsAndBrokenRecordingsAreRefusedWithTheirReason) {
    std::string dataDir = testing_support::scratchDirectory("replay-refused");
    std::string file = dataDir + "/input.rec";
    struct Case {
        std::string recording;
        std::string flags;
        std::string message;
    };
    const std::string good = "fishing-input 1\nseed 1\nnet-time none\nuser-id 1\nend 5\n";
    const Case cases[] = {
        {good, "--seed 3", "--replay plays what its recording says; it cannot take --seed"},
        {good, "--bot", "it cannot take --bot"},
        {good, "--record " + dataDir + "/again.rec", "it cannot take --record"},
        {"", "", "line 0: the file is empty"},
        {"PNG garbage\n", "", "line 1: not an input recording"},
        {"fishing-input 1\nnet-time none\n", "", "there is no 'seed' line"},
        {"fishing-input 1\nseed 1\n10 press 5\n", "", "line 3: 'press' wants X Y"},
        {"fishing-input 1\nseed 1\n10 back\n4 back\n", "", "line 4: steps go backwards"},
        {"fishing-input 1\nseed 1\n10 jump\n", "", "line 3: unknown input 'jump'"},
        {"fishing-input 1\nseed 1\nend 9\n10 back\n", "", "nothing may follow the end line"},
        {"fishing-input 1\nseed 1\n9223372036854775807 back\n", "",
         "line 3: step 9223372036854775807 is beyond"},
    };
    for (const Case& c : cases) {
        writeFile(file, c.recording);
        RunResult run = runGame(dataDir, "", "--headless --replay " + file + " " + c.flags);
        // A refused command line or recording exits with 2, while a run that could not write its
        // output exits with 1, as the tests further down check.
        EXPECT_EQ(run.exitCode, 2) << c.recording;
        EXPECT_EQ(countOf(run.output, c.message), 1u) << c.recording << "\n" << run.output;
    }
    RunResult device = runGame(dataDir, "", "--headless --replay /dev/zero");
    EXPECT_EQ(device.exitCode, 2);
    EXPECT_EQ(countOf(device.output, "/dev/zero is not a regular file"), 1u) << device.output;
    RunResult missing = runGame(dataDir, "", "--headless --replay " + dataDir + "/none.rec");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(countOf(missing.output, "cannot open " + dataDir + "/none.rec"), 1u)
        << missing.output;
}

// A run that was killed leaves no end line: its replay runs to the last input and says so.
TEST(Replay, ACutOffRecordingReplaysWhatItHas) {
    std::string dataDir = testing_support::scratchDirectory("replay-cut");
    std::string file = dataDir + "/cut.rec";
    // Steps count from 0, so a last input at step 80 makes 81 steps to replay. The press and the
    // release share step 30, which is allowed: only a step lower than the one before is refused.
    writeFile(file,
              "fishing-input 1\nseed 2\nnet-time 1767225600\nuser-id 7\n"
              "30 press 512 252\n30 release 512 252\n50 background\n80 foreground\n");
    RunResult run = runGame(dataDir, "", "--headless --replay " + file);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "has no end line; replaying 81 steps"), 1u) << run.output;
    EXPECT_EQ(countOf(run.output, "state digest"), 1u) << run.output;
}

TEST(Replay, AStateThatCannotBeWrittenFailsTheRun) {
    std::string dataDir = testing_support::scratchDirectory("dump-unwritable");
    // The directory in this path does not exist, so the dump file cannot be created.
    RunResult run = runGame(dataDir, "", "--headless --frames 5 --dump-state /nonexistent/s.json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(countOf(run.output, "cannot write the state to /nonexistent/s.json"), 1u)
        << run.output;
}

// The id goes into the recording escaped: a space and a newline neither break the replay nor
// inject lines (a raw "\nseed 99" would have made the replay take seed 99).
TEST(Replay, AUserIdWithASpaceAndANewlineReplaysExactly) {
    std::string played = testing_support::scratchDirectory("replay-id-played");
    std::string replayed = testing_support::scratchDirectory("replay-id-replayed");
    std::string recording = played + "/run.rec";
    // The command is spelled out because gameCommand sets FISHING_USER_ID to nothing. The shell's
    // printf turns each \n into a real newline, and the double quotes around the substitution keep
    // the spaces and newlines in one value.
    RunResult record = runCommand("FISHING_DATA_DIR='" + played +
                                  "' FISHING_NET_TIME= FISHING_USER_ID=\"$(printf 'a b\\nseed "
                                  "99\\nstage 3')\" '" FISHING_HOST_BINARY
                                  "' --headless --bot --seed 11 --seconds 5 --record " +
                                  recording);
    ASSERT_EQ(record.exitCode, 0) << record.output;
    std::string inputs = readFile(recording);
    // Each escape takes exactly two hex digits, so \x2099 reads as a space followed by 99.
    EXPECT_EQ(countOf(inputs, "\nuser-id a\\x20b\\x0aseed\\x2099\\x0astage\\x203\n"), 1u) << inputs;
    // Only the header's own seed line may match; the one inside the id has no real newline before
    // it.
    EXPECT_EQ(countOf(inputs, "\nseed "), 1u) << inputs;
    // runGame clears FISHING_USER_ID, so the environment cannot supply the id here and the
    // recording has to.
    RunResult replay = runGame(replayed, "", "--headless --replay " + recording);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(digestLine(replay.output), digestLine(record.output));
    EXPECT_NE(digestLine(replay.output), "");
}

// A file the run was asked to write and could not (here a device that is always full) fails
// the run with its reason, rather than saying it was written.
TEST(Replay, WritesThatFailExitWithTheirReason) {
    std::string dataDir = testing_support::scratchDirectory("write-full");
    struct Case {
        std::string flags;
        std::string message;
    };
    // /dev/full opens normally and fails only when data is written to it, so a check of the open
    // alone would miss these failures.
    const Case cases[] = {
        {"--seconds 1 --record /dev/full",
         "cannot write the recording /dev/full: No space left on device"},
        {"--seconds 1 --coin-log /dev/full",
         "cannot write the coin log /dev/full: No space left on device"},
        {"--seconds 1 --screenshot /dev/full", "cannot save screenshot '/dev/full'"},
    };
    for (const Case& c : cases) {
        RunResult run = runGame(dataDir, "", "--headless --seed 1 " + c.flags);
        EXPECT_EQ(run.exitCode, 1) << c.flags << "\n" << run.output;
        EXPECT_EQ(countOf(run.output, c.message), 1u) << c.flags << "\n" << run.output;
        // A failed run must not report success as well, so neither closing message may appear,
        // whichever flag the case uses.
        EXPECT_EQ(countOf(run.output, "recorded the run's input in"), 0u) << run.output;
        EXPECT_EQ(countOf(run.output, "screenshot written"), 0u) << run.output;
    }
}
