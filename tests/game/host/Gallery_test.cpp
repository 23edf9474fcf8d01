// Runs the real `fishing` binary with --gallery and reads the pictures back: every
// screen, panel and dialog is there and shows something (varied pixels, not one
// flat colour), and the run left no profile behind and touched no other one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Gallery.h"
#include "PngImage.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PngImage;
using testing_support::Rgba;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult runCommand(const std::string& shellCommand) {
    RunResult result;
    FILE* pipe = popen((shellCommand + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// How many different colours a coarse grid over the picture meets.
size_t coloursOnAGrid(const PngImage& image) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            Rgba p = image.at(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    }
    return colours.size();
}

TEST(Gallery, DrawsEveryScreenPanelAndDialogOnAFreshProfile) {
    const std::string folder = testing_support::scratchDirectory("gallery") + "/pictures";
    const std::string profile = testing_support::scratchDirectory("gallery-profile");
    RunResult run = runCommand("FISHING_DATA_DIR='" + profile +
                               "' '" FISHING_HOST_BINARY "' --gallery '" + folder + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const std::string& name : Gallery::pictureNames()) {
        SCOPED_TRACE(name);
        PngImage image = PngImage::load(folder + "/" + name + ".png");
        ASSERT_FALSE(image.empty()) << "no picture";
        EXPECT_GT(coloursOnAGrid(image), 40u) << "a blank or flat picture";
    }
    EXPECT_TRUE(fs::is_empty(profile)) << "the gallery plays on a profile of its own";
}

TEST(Gallery, RefusesAMissingFolderName) {
    RunResult run = runCommand("'" FISHING_HOST_BINARY "' --gallery ''");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--gallery wants a file name"), std::string::npos) << run.output;
}

}  // namespace
