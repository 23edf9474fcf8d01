// Broken input around the real binary: a missing or garbage table, a truncated scene file,
// a settings file of garbage, a host time of garbage. Each gives a clear log line and the
// defaults, or stops with one message; none crashes. The automatic player plays a few seconds
// of each, so the damage is met in play and not only at the launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

void truncateToHalf(const fs::path& path) {
    std::string bytes = readFile(path.string());
    writeFile(path, bytes.substr(0, bytes.size() / 2));
}

struct Damage {
    const char* name;
    /// Changes the copied assets folder or the profile folder before the run.
    std::function<void(const fs::path& assets, const fs::path& profile)> apply;
    const char* netTime;  ///< FISHING_NET_TIME for the run
    int exitCode;
    const char* logLine;  ///< a line (or part) the run must say
};

const Damage kDamages[] = {
    {"missing table",
     [](const fs::path& assets, const fs::path&) { fs::remove(assets / "config/fish.csv"); }, "", 1,
     "the game's assets are missing or broken under"},
    {"garbage table",
     [](const fs::path& assets, const fs::path&) {
         writeFile(assets / "config/fish.csv", garbage(3000));
     },
     "", 0, "fish.csv"},
    {"table with ragged rows",
     [](const fs::path& assets, const fs::path&) {
         writeFile(assets / "config/stage.csv", "id,name\nx,y,z\n,,,,\n\"open quote\n");
     },
     "", 0, "stage.csv"},
    {"truncated battle scene",
     [](const fs::path& assets, const fs::path&) { truncateToHalf(assets / "ios/GameLayer.ccbi"); },
     "", 0, "scene file 'GameLayer.ccbi' is damaged"},
    {"truncated title scene",
     [](const fs::path& assets, const fs::path&) {
         truncateToHalf(assets / "ios/IntroLayer.ccbi");
     },
     "", 0, "scene file 'IntroLayer.ccbi' is damaged"},
    {"settings file of garbage",
     [](const fs::path&, const fs::path& profile) {
         writeFile(profile / "settings.sqlite", garbage(5000));
     },
     "", 0, "(file is not a database); moved it to"},
    {"host time of garbage text", [](const fs::path&, const fs::path&) {}, "12abc", 0,
     "FISHING_NET_TIME '12abc' is not a number of seconds"},
    {"host time before the game's years", [](const fs::path&, const fs::path&) {}, "-5", 0,
     "network time \"-5\" lies outside the years 2000 to 2100; the time is unknown"},
};

}  // namespace

TEST(BrokenInput, EachGivesALogLineAndNeverACrash) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        fs::path scratch = testing_support::scratchDirectory("damage");
        fs::path assets = scratch / "assets";
        fs::path profile = scratch / "profile";
        fs::copy(FISHING_BINARY_DIR "/assets", assets, fs::copy_options::recursive);
        fs::create_directories(profile);
        damage.apply(assets, profile);
        std::string command = "FISHING_ASSETS='" + assets.string() + "' " +
                              gameCommand(profile.string(), damage.netTime,
                                          "--headless --bot --seed 4 --seconds 4 --dump-state " +
                                              (scratch / "state.json").string());
        RunResult run = runCommand(command);
        EXPECT_EQ(run.exitCode, damage.exitCode) << run.output.substr(0, 4000);
        EXPECT_NE(run.output.find(damage.logLine), std::string::npos) << run.output.substr(0, 4000);
        if (damage.exitCode == 0) {
            std::string state = readFile((scratch / "state.json").string());
            EXPECT_NE(state.find("\"coins\": "), std::string::npos) << state;
        }
    }
}

// A garbage settings file is set aside: the game starts with a fresh profile's purse and level,
// and the next run opens what this one stored without complaint.
TEST(BrokenInput, AGarbageProfileStartsOverAsAFreshOne) {
    fs::path fresh = testing_support::scratchDirectory("fresh-profile");
    fs::path damaged = testing_support::scratchDirectory("garbage-profile");
    writeFile(damaged / "settings.sqlite", garbage(5000));
    for (const fs::path& profile : {fresh, damaged}) {
        RunResult run = runGame(
            profile.string(), "1767225600",
            "--headless --seed 1 --frames 2 --dump-state " + (profile / "state.json").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    EXPECT_EQ(readFile((damaged / "state.json").string()),
              readFile((fresh / "state.json").string()));
    RunResult again = runGame(damaged.string(), "", "--headless --frames 2");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(countOf(again.output, "not a database"), 0u) << again.output;
}
