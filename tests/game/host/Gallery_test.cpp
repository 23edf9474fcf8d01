// Runs the real `fishing` binary with --gallery, in Chinese and in English at seven frame
// shapes from 4:3 to 21:9, and reads the pictures back: every screen, panel and dialog is
// there and shows something (varied pixels, not one flat colour), the run touched no other
// profile, no text is cut off, too wide, left in Chinese, out of its frame or over another
// text or a model, no tip is empty, and no tap target lies over another or leaves the frame,
// beyond the known issues listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "App/Startup/Gallery.h"
#include "HostRun.h"
#include "PngImage.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PngImage;
using testing_support::Rgba;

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

/// Texts the gallery finds wrong in screens whose files other parts of the game own, each
/// with its fix asked for. An entry that no longer matches is reported, so the list only
/// shrinks.
const std::vector<std::string> kKnownTextIssues = {};

/// The gallery's lines about texts ("does not fit" or "is not translated"), looks (a text
/// spilling out of its frame, over another part's text or over a model, an empty tip) and tap
/// targets (one over another, or leaving the frame).
std::vector<std::string> textIssues(const std::string& output) {
    std::vector<std::string> issues;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Gallery: a text in") != std::string::npos ||
            line.find("Gallery: a look in") != std::string::npos ||
            line.find("Gallery: a tap target in") != std::string::npos)
            issues.push_back(line);
    }
    return issues;
}

/// Frames from 4:3 to 21:9: a tablet (4:3 and 16:10), the default 16:9, a small 5:3 phone and
/// landscape phones of 19.5:9, 20:9 and 21:9. Each shape is a test of its own, so a failure
/// names it.
const char* const kShapes[] = {"1024x768",  "1280x800",  "1024x576", "800x480",
                               "2340x1080", "2400x1080", "2560x1080"};

class GalleryInEachLanguage
    : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(GalleryInEachLanguage, DrawsEveryScreenPanelAndDialogOnAFreshProfile) {
    const std::string language = std::get<0>(GetParam());
    const std::string shape = std::get<1>(GetParam());
    const std::string name = language + "-" + shape;
    const std::string folder = testing_support::scratchDirectory("gallery-" + name) + "/pictures";
    const std::string profile = testing_support::scratchDirectory("gallery-profile-" + name);
    RunResult run =
        runCommand("FISHING_LANG=" + language + " FISHING_DATA_DIR='" + profile +
                   "' '" FISHING_HOST_BINARY "' --size " + shape + " --gallery '" + folder + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("could not be opened"), std::string::npos) << run.output;

    for (const std::string& picture : Gallery::pictureNames()) {
        SCOPED_TRACE(picture);
        PngImage image = PngImage::load(folder + "/" + picture + ".png");
        ASSERT_FALSE(image.empty()) << "no picture";
        EXPECT_GT(coloursOnAGrid(image), 40u) << "a blank or flat picture";
    }
    EXPECT_TRUE(fs::is_empty(profile)) << "the gallery plays on a profile of its own";

    std::set<std::string> seen;
    for (const std::string& issue : textIssues(run.output)) {
        bool known = false;
        for (const std::string& entry : kKnownTextIssues) {
            if (issue.find(entry) != std::string::npos) {
                known = true;
                seen.insert(entry);
            }
        }
        EXPECT_TRUE(known) << issue;
    }
    if (language == "en") {
        for (const std::string& entry : kKnownTextIssues)
            EXPECT_TRUE(seen.count(entry)) << "fixed, take it off the list: " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, GalleryInEachLanguage,
                         ::testing::Combine(::testing::Values("zh", "en"),
                                            ::testing::ValuesIn(kShapes)),
                         [](const auto& shape) {
                             return std::string(std::get<0>(shape.param)) + "_" +
                                    std::get<1>(shape.param);
                         });

TEST(Gallery, RefusesAMissingFolderName) {
    RunResult run = runCommand("'" FISHING_HOST_BINARY "' --gallery ''");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--gallery wants a file name"), std::string::npos) << run.output;
}

}  // namespace
