// Runs the real `fishing` binary headless, several times on one data folder,
// and reads what it left: the settings store and the analytics record.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/storage/SettingsStore.h"

namespace {

// Opens the folder's settings store in this process, as the next run would.
class StoreView {
public:
    // The order matters: the variable is set and the old instance dropped before getInstance,
    // which could otherwise hand back the store of another folder.
    explicit StoreView(const std::string& dataDir) {
        setenv("FISHING_DATA_DIR", dataDir.c_str(), 1);
        reef::SettingsStore::resetInstance();
        store_ = reef::SettingsStore::getInstance();
    }
    // Drops the store, so that this process does not keep it while the next run uses the folder; a
    // test that goes on to another run puts the view in a block of its own.
    ~StoreView() { reef::SettingsStore::resetInstance(); }
    reef::SettingsStore* operator->() const { return store_; }

private:
    // Not owned: it belongs to SettingsStore and goes with resetInstance. Since there is one
    // shared instance, a second view made while the first still lives would pull the store from
    // under it, so keep one view at a time.
    reef::SettingsStore* store_;
};

constexpr const char* kNewYear = "1767225600";             // 2026-01-01 00:00 UTC
// 90000 seconds on, 2026-01-02 01:00 UTC: a new calendar day, and more than a full 24 hours.
constexpr const char* kNewYearPlus25Hours = "1767315600";  // 25 hours later

// The data folder named here is one that cannot be expected to exist, nor can its parent, so exit
// code 0 shows that both flags are answered without it.
TEST(DesktopHost, HelpAndVersionNeedNoDataFolder) {
    RunResult help = runGame("/nonexistent/never/created", kNewYear, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    RunResult version = runGame("/nonexistent/never/created", kNewYear, "--version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(version.output.rfind("fishing ", 0), 0u);
}

TEST(DesktopHost, BadFlagsExplainThemselvesAndTouchNothing) {
    struct Case {
        const char* args;
        const char* line;
    };
    // nan is worth its own case: strtod reads it as a number, and it compares neither below nor
    // above a limit, so a plain check for too small or too large lets it pass. In --screenshot
    // --headless the flag must not be taken for a file name.
    for (const Case& c : {
             Case{"--size banana",
                  "fishing: --size wants WxH, 16 to 8192 pixels each, not 'banana' (see --help)"},
             Case{"--fly", "fishing: unknown option '--fly' (see --help)"},
             Case{"--seconds nan",
                  "fishing: --seconds wants a number of seconds above 0 up to 1000000, not "
                  "'nan' (see --help)"},
             Case{"--screenshot --headless",
                  "fishing: --screenshot needs a value, not the flag '--headless' (see --help)"},
             Case{"--headless --at 1", "fishing: --at needs --screenshot FILE (see --help)"},
             Case{"--seed abc",
                  "fishing: --seed wants a whole number from 0 to 2147483647, not 'abc' (see "
                  "--help)"},
         }) {
        SCOPED_TRACE(c.args);
        RunResult bad = runGame("/nonexistent/never/created", kNewYear, c.args);
        EXPECT_EQ(bad.exitCode, 2);
        // The whole output is compared, so a bad flag may print this one line and nothing else.
        EXPECT_EQ(bad.output, std::string(c.line) + "\n");
    }
}

TEST(DesktopHost, TheDemoSpeaksTheSameLanguage) {
    // The macro is a string literal that joins its neighbours at compile time; the single quotes
    // keep a path with spaces in one piece for the shell.
    RunResult version = runCommand("'" REEF_DEMO_BINARY "' --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("reef_demo ", 0), 0u);
    RunResult help = runCommand("'" REEF_DEMO_BINARY "' --help");
    EXPECT_EQ(help.output.rfind("usage: reef_demo [options]", 0), 0u);
    RunResult bad = runCommand("'" REEF_DEMO_BINARY "' --tap 1,2@nan");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("(see --help)"), std::string::npos);
}

TEST(DesktopHost, ProfilePersistsAcrossRunsAndTheCheckInAdvancesWithTheDay) {
    // Three runs share this folder: the first makes the profile, the second starts at the same
    // network time and must change neither user id nor check-in, and the third comes 25 hours
    // later and moves the check-in by one.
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
        // -100 stands for a key that was never stored; the index counts modulo 7, so it cannot be
        // a real value.
        checkIndex = store->getIntegerForKey("checkIndex", -100);
        EXPECT_NE(checkIndex, -100);
        // A new player's coins stay in memory until they first change.
        EXPECT_FALSE(store->hasKey("m_score"));
    }
    std::string record = readFile(dataDir + "/analytics.jsonl");
    // The jinru event belongs to the first launch and is sent once per profile, while the second
    // run below adds another start.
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
        // The index wraps round: after 6 comes 0.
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
    // A PNG file begins with the byte 0x89 and then the letters PNG, so the comparison starts at
    // the second byte. The zeroes make an absent or short file fail the check instead of comparing
    // unset memory.
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(DesktopHost, AScreenshotWithoutABoundEndsTheRunOnceWritten) {
    std::string dataDir = testing_support::scratchDirectory("shot-ends");
    std::string shot = dataDir + "/frame.png";
    // Neither --seconds nor --frames is given, so the screenshot has to end the run; the digest
    // line shows that this came after 60 steps.
    RunResult run = runGame(dataDir, kNewYear,
                            "--headless --size 320x180 --digest --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(run.output.find("Runner: digest "), std::string::npos);
    EXPECT_NE(run.output.find("after 60 steps"), std::string::npos) << run.output;
}

TEST(DesktopHost, AnUnwritableScreenshotFailsAtOnceWithItsReason) {
    std::string dataDir = testing_support::scratchDirectory("shot-fails");
    // The 600 seconds leave plenty of run ahead: the bad path must end it with one message that
    // gives the reason, and without a second complaint that the run ended before its screenshot.
    RunResult run = runGame(dataDir, kNewYear,
                            "--headless --seconds 600 --screenshot /nonexistent/folder/shot.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(countOf(run.output, "cannot write the screenshot"), 1u) << run.output;
    EXPECT_NE(run.output.find("there is no folder /nonexistent/folder"), std::string::npos);
    EXPECT_EQ(run.output.find("before its screenshot"), std::string::npos);
}

TEST(DesktopHost, MissingAssetsStopTheGameWithOneMessage) {
    std::string dataDir = testing_support::scratchDirectory("no-assets");
    RunResult run = runCommand("FISHING_ASSETS=/nonexistent/assets " +
                               gameCommand(dataDir, kNewYear, "--headless --seconds 1"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(countOf(run.output,
                      "the game's assets are missing or broken under "
                      "/nonexistent/assets"),
              1u)
        << run.output;
}

// FISHING_ASSETS=assets from the build folder plays the run its absolute path plays. It used to
// find the first tables and then miss every file it looked up by a found path: the run stayed
// on an empty title screen without a word on the terminal.
TEST(DesktopHost, ARelativeAssetFolderPlaysTheSameRun) {
    const std::string absolute = FISHING_BINARY_DIR "/assets";
    std::string states[2];
    const char* roots[2] = {absolute.c_str(), "assets"};
    for (int i = 0; i < 2; ++i) {
        std::string dataDir = testing_support::scratchDirectory(i ? "relative-assets" : "assets");
        std::string dump = dataDir + "/state.json";
        // The relative root is taken from the working directory, hence the cd. Each run has a data
        // folder of its own, and seed, clock and length are the same, so the spelling of the root
        // is the difference under test.
        RunResult run = runCommand(
            "cd '" FISHING_BINARY_DIR "' && FISHING_ASSETS=" + std::string(roots[i]) + " " +
            gameCommand(dataDir, kNewYear,
                        "--headless --bot --seed 1 --seconds 30 "
                        "--dump-state '" +
                            dump + "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        states[i] = readFile(dump);
        if (i == 1) {
            EXPECT_EQ(
                countOf(run.output, "the resource root assets is relative; it is " + absolute), 1u)
                << run.output;
        }
    }
    // Without this the comparison below would also hold for two runs that both stayed on the title
    // screen.
    EXPECT_NE(states[0].find("\"screen\": \"battle\""), std::string::npos) << states[0];
    EXPECT_EQ(states[1], states[0]);
}

TEST(DesktopHost, AFarFutureNetworkTimeIsUnknown) {
    std::string dataDir = testing_support::scratchDirectory("far-future");
    RunResult run = runGame(dataDir, "10000000000000", "--headless --seconds 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "lies outside the years 2000 to 2100; the time is unknown"), 1u)
        << run.output;
    StoreView store(dataDir);
    // The default comes back because the key was never stored: with the time unknown the check-in
    // does not start.
    EXPECT_EQ(store->getIntegerForKey("checkIndex", -100), -100) << "no check-in day began";
}

// SIGTERM (as timeout sends) ends an unbounded display-less run cleanly, profile kept.
TEST(DesktopHost, AnUnboundedRunWithoutADisplayEndsOnSigterm) {
    std::string dataDir = testing_support::scratchDirectory("sigterm");
    // Both display variables are emptied so that no window opens, even on a desktop. With no flags
    // the run has no bound, and the signal has to end it.
    StartedProcess game("DISPLAY= WAYLAND_DISPLAY= " + gameCommand(dataDir, kNewYear, ""));
    ASSERT_TRUE(game.waitForLine("Runner: under way")) << game.output();
    game.signal(SIGTERM);
    RunResult run = game.finish();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "running without a window; press Ctrl-C"), 1u) << run.output;
    EXPECT_NE(run.output.find("Runner: stopped by SIGTERM after"), std::string::npos);
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    StoreView store(dataDir);
    EXPECT_TRUE(store->getBoolForKey("umJinru"));
    EXPECT_FALSE(store->getStringForKey("desktopUserId").empty());
}

TEST(DesktopHost, TwoCopiesOnOneFolderSendTheFirstLaunchOnce) {
    std::string dataDir = testing_support::scratchDirectory("two-copies");
    // Both start at once; one holds the folder and runs until stopped, the other gives way.
    std::string command = gameCommand(dataDir, kNewYear, "--headless");
    StartedProcess first(command);
    StartedProcess second(command);
    const char* underWay = "Runner: under way";
    const char* inUse = "is in use by another copy of the game";
    for (StartedProcess* copy : {&first, &second}) {
        // Each copy either gets under way or says the folder is taken and ends.
        copy->waitForLine(underWay);
    }
    // Which copy won is not known here, so both are signalled and their outputs are counted
    // together: one refusal, one clean stop.
    first.signal(SIGTERM);
    second.signal(SIGTERM);
    RunResult one = first.finish();
    RunResult two = second.finish();
    std::string both = one.output + two.output;
    EXPECT_EQ(countOf(both, inUse), 1u) << both;
    EXPECT_EQ(countOf(both, "Runner: stopped by SIGTERM"), 1u) << both;
    EXPECT_EQ(countOf(readFile(dataDir + "/analytics.jsonl"), "\"id\":\"jinru\""), 1u);
}

// A signal at any moment of start-up ends the run with 0 and a profile that is either absent
// or whole. FISHING_PAUSE_AT holds the game at the named moment until the signal comes.
TEST(DesktopHost, SigtermAtAnyMomentOfStartUpEndsCleanly) {
    // What start-up has put on disk so far, in order: nothing, then the folder with its lock and
    // log, then the settings file too.
    enum class Left { Nothing, LockAndLog, Profile };
    struct Moment {
        const char* pauseAt;
        Left left;  ///< what the data folder holds by then
    };
    for (const Moment& moment : {
             Moment{"start", Left::Nothing},
             Moment{"parsed", Left::Nothing},
             Moment{"assets", Left::Nothing},
             Moment{"locked", Left::LockAndLog},
             Moment{"window", Left::LockAndLog},
             Moment{"profile", Left::Profile},
             Moment{"log:readString not find table:cannon_set.csv", Left::Profile},
             Moment{"log:jinru", Left::Profile},
             Moment{"launched", Left::Profile},
             Moment{"step 0", Left::Profile},
             Moment{"step 30", Left::Profile},
         }) {
        SCOPED_TRACE(moment.pauseAt);
        // The test does not make the folder /profile itself, so whether it exists tells whether
        // the game got as far as making it.
        std::string dataDir = testing_support::scratchDirectory("startup-stop") + "/profile";
        StartedProcess game(std::string("FISHING_PAUSE_AT='") + moment.pauseAt + "' " +
                            gameCommand(dataDir, kNewYear, "--headless"));
        // The signal waits until the game says it is paused, so the moment does not hang on
        // timing.
        ASSERT_TRUE(game.waitForLine(std::string("fishing: paused at ") + moment.pauseAt))
            << game.output();
        game.signal(SIGTERM);
        RunResult run = game.finish();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(std::filesystem::exists(dataDir), moment.left != Left::Nothing) << run.output;
        // At locked and window the folder is there without settings.sqlite; from the moment
        // profile on, the file must be there.
        EXPECT_EQ(std::filesystem::exists(dataDir + "/settings.sqlite"),
                  moment.left == Left::Profile)
            << run.output;
        // The lock went with the process: the next run takes the folder, and finds the
        // profile whole.
        RunResult next = runGame(dataDir, kNewYear, "--headless --frames 2");
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.output.find("SettingsStore: cannot"), std::string::npos) << next.output;
        StoreView store(dataDir);
        // Holds even for the moments before the profile was made, because the short run above has
        // completed the first launch by then.
        EXPECT_TRUE(store->getBoolForKey("umJinru"));
    }
}

// Ten minutes of the automatic player say a few lines on the terminal; the debug log file
// holds every line, as --verbose shows them.
TEST(DesktopHost, TheTerminalShowsAPlayersLinesAndTheFileEveryLine) {
    std::string quietDir = testing_support::scratchDirectory("quiet-log");
    std::string verboseDir = testing_support::scratchDirectory("verbose-log");
    std::string bot = "--headless --bot --seed 1 --seconds 600";
    // The bound is set high so that the file is not moved aside to fishing.log.1 during the run,
    // which would cost it its early lines and break the comparison with the terminal.
    auto player = [&](const std::string& dataDir, const std::string& flags) {
        return "env FISHING_LOG_MAX_BYTES=100000000 " +
               gameCommand(dataDir, kNewYear, bot + flags, Terminal::AsAPlayerSees);
    };
    RunResult quiet = runCommand(player(quietDir, ""));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output.substr(0, 4000);
    EXPECT_LT(countOf(quiet.output, "\n"), 20u) << quiet.output.substr(0, 4000);
    EXPECT_NE(quiet.output.find("bot: shots "), std::string::npos);
    EXPECT_EQ(quiet.output.find("protectNum"), std::string::npos);
    EXPECT_EQ(quiet.output.find("readString not find table"), std::string::npos);

    // stderr alone: the summary of the automatic player goes to stdout.
    RunResult verbose = runCommand("{ " + player(verboseDir, " --verbose") + " 2>&1 >/dev/null; }");
    ASSERT_EQ(verbose.exitCode, 0);
    std::string everyLine = readFile(verboseDir + "/fishing.log");
    EXPECT_GT(countOf(everyLine, "\n"), 10000u);
    // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing two logs of more than 10000
    // lines; the line counts are shown in their place.
    EXPECT_TRUE(verbose.output == everyLine) << countOf(verbose.output, "\n") << " lines shown, "
                                             << countOf(everyLine, "\n") << " in the file";
    EXPECT_EQ(countOf(everyLine, "readString not find table:cannon_set.csv"), 1u);
    EXPECT_EQ(countOf(everyLine, "FishGroup::createGroup  failue"),
              countOf(verbose.output, "FishGroup::createGroup  failue"));
    // --verbose changes the terminal and not the file. The two logs are compared byte for byte, so
    // a log line that held the real time or the data folder's path would break this.
    EXPECT_TRUE(readFile(quietDir + "/fishing.log") == everyLine) << "the same run, the same log";
}

TEST(DesktopHost, TheDebugLogFileStaysUnderItsBound) {
    std::string dataDir = testing_support::scratchDirectory("log-bound");
    constexpr size_t kBound = 8000;
    // The second run starts with the files the first one left, so the bound is tested across a
    // restart as well.
    for (int run = 0; run < 2; ++run) {
        RunResult bot =
            runCommand("env FISHING_LOG_MAX_BYTES=" + std::to_string(kBound) + " " +
                       gameCommand(dataDir, kNewYear, "--headless --bot --seed 3 --seconds 60"));
        ASSERT_EQ(bot.exitCode, 0) << bot.output.substr(0, 2000);
    }
    namespace fs = std::filesystem;
    std::string log = dataDir + "/fishing.log";
    ASSERT_TRUE(fs::exists(log + ".1")) << "two bot minutes fill more than the bound";
    EXPECT_LE(fs::file_size(log), kBound);
    EXPECT_LE(fs::file_size(log + ".1"), kBound);
    // One old file is kept beside the current one, so the logs take at most 2 * 8000 = 16000 bytes
    // on disk.
    EXPECT_FALSE(fs::exists(log + ".2"));
    // Whole lines only: each file starts a line and ends one.
    for (const std::string& file : {log, log + ".1"}) {
        std::string text = readFile(file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST(DesktopHost, ASecondCopyOnATerminalSaysWhyAndStops) {
    std::string dataDir = testing_support::scratchDirectory("in-use");
    StartedProcess first(gameCommand(dataDir, kNewYear, "--headless"));
    // The first copy must hold the folder before the second starts, otherwise either could win.
    ASSERT_TRUE(first.waitForLine("Runner: under way")) << first.output();
    // As a player sees it, the warning shows all the same.
    RunResult second = runGame(dataDir, kNewYear, "--headless", Terminal::AsAPlayerSees);
    first.signal(SIGTERM);
    EXPECT_EQ(first.finish().exitCode, 0);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.output, "fishing: the profile in " + dataDir +
                                 " is in use by another copy of the game; close that one "
                                 "first\n");
    EXPECT_EQ(countOf(readFile(dataDir + "/fishing.log"), "is in use"), 0u)
        << "the second copy does not write the first one's log";
}

TEST(DesktopHost, AReadOnlyProfileKeepsItsCoinsAndItsBytes) {
    namespace fs = std::filesystem;
    std::string dataDir = testing_support::scratchDirectory("read-only");
    {
        // The coins are stored before the game runs, so a changed purse or file can only come from
        // the run.
        StoreView store(dataDir);
        store->setIntegerForKey("m_score", 4321);
    }
    std::string before = readFile(dataDir + "/settings.sqlite");
    // File permissions do not bind root, a read-only mount does.
    std::string run = gameCommand(dataDir, kNewYear, "--headless --seconds 1 --digest");
    // As root the folder is bound onto itself and remounted read-only inside a mount namespace of
    // its own (unshare -m), which ends with the shell. Otherwise chmod takes the write bits off
    // the folder, so no new file can be made in it.
    std::string command = geteuid() == 0 ? "unshare -m sh -c \"mount --bind '" + dataDir + "' '" +
                                               dataDir + "' && mount -o remount,ro,bind '" +
                                               dataDir + "' && " + run + "\""
                                         : "chmod a-w '" + dataDir + "' && " + run;
    RunResult result = runCommand(command);
    // Write access comes back before the store is opened below. The root branch never touched the
    // permissions, and its mount is gone already.
    if (geteuid() != 0)
        fs::permissions(dataDir, fs::perms::owner_all);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(countOf(result.output, "progress will not be saved"), 1u) << result.output;
    EXPECT_TRUE(readFile(dataDir + "/settings.sqlite") == before) << "the profile was changed";
    StoreView store(dataDir);
    EXPECT_EQ(store->getIntegerForKey("m_score"), 4321);
}

}  // namespace
