// The artgen program as the build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"

namespace {

// The build defines this macro and ARTGEN_EXECUTABLE, so the tests find both whatever folder they
// are started from.
const std::string kFixtures = ARTGEN_FIXTURES_DIR;

// A file that cannot be opened reads as an empty text, so a missing stamp or depfile shows up as a
// failed comparison instead of an exception.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CommandResult {
    // The exit code, or -1 if the program did not end by itself, for example when a signal stopped
    // it.
    int status;
    std::string errors;
};

// The command goes through the shell with nothing quoted, so neither the paths nor the scratch
// folder may contain spaces. Standard error lands in that folder, and a test that runs the program
// twice overwrites the first run's text.
CommandResult runArtgen(const std::string& arguments, const std::string& folder) {
    const std::string errors = folder + "/stderr.txt";
    const std::string command = std::string(ARTGEN_EXECUTABLE) + " " + arguments + " 2>" + errors;
    const int result = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out with
    // the macros.
    return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, readFile(errors)};
}

}  // namespace

TEST(ArtgenCommand, DrawsSourcesAndListsTheFilesItWrote) {
    const std::string out = testing_support::scratchDirectory("good");
    const CommandResult run =
        runArtgen("--out " + out + "/assets --stamp " + out + "/stamp.files " + kFixtures +
                      "/sample.json " + kFixtures + "/pictures.json",
                  out);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // The stamp lists files in the order of the sources on the command line. The first source
    // makes an atlas, a picture followed by its index; the second makes a separate file for each
    // picture.
    EXPECT_EQ(readFile(out + "/stamp.files"),
              out + "/assets/pack/sample.png\n" + out + "/assets/pack/sample.atlas\n" + out +
                  "/assets/single/pictures/sky.jpg\n" + out + "/assets/single/pictures/sun.png\n");
}

TEST(ArtgenCommand, FailsOnABrokenSourceNamingTheFileAndTheProblem) {
    const std::string out = testing_support::scratchDirectory("broken");
    const std::string source = kFixtures + "/broken/unknown_step.json";
    const CommandResult run =
        runArtgen("--out " + out + "/assets --stamp " + out + "/stamp.files " + source, out);
    // A source that is wrong ends with 1, while a wrong command line ends with 2 in the tests
    // below.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "artgen: error: " + source +
                  ": pictures[1] \"wrong.png\" draw[0] (circel): unknown step \"circel\" "
                  "(steps are ellipse, group, let, line, path, polygon, rect, repeat, "
                  "star, text, use)\n");
    EXPECT_FALSE(std::filesystem::exists(out + "/stamp.files")) << "the build must run it again";
}

TEST(ArtgenCommand, ExplainsItsUsage) {
    const std::string out = testing_support::scratchDirectory("usage");
    // A source is given but no --out, which is enough to get the usage text.
    const CommandResult run = runArtgen(kFixtures + "/sample.json", out);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("usage: artgen --out DIR"), std::string::npos) << run.errors;
}

TEST(ArtgenCommand, WritesADepfileNamingTheSourceAndItsLibraries) {
    const std::string out = testing_support::scratchDirectory("depfile");
    std::filesystem::create_directories(out + "/art/lib");
    std::ofstream(out + "/art/lib/shapes.json")
        << R"({"recipes": {"dot": [{"op": "ellipse", "cx": 2, "cy": 2, "r": 2, "fill": "#fff"}]}})";
    std::ofstream(out + "/art/dots.json") << R"({"output": "dots", "include": ["lib/shapes.json"],
               "pictures": [{"name": "dot.png", "size": [4, 4], "draw": [{"op": "use", "recipe": "dot"}]}]})";
    const CommandResult run =
        runArtgen("--out " + out + "/assets --stamp " + out + "/dots.files --depfile " + out +
                      "/dots.d " + out + "/art/dots.json",
                  out);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The depfile is a make rule: the stamp is the target, followed by the source and then the
    // library it includes. A change to the library can so trigger the drawing again, although the
    // command line never names it.
    EXPECT_EQ(readFile(out + "/dots.d"),
              out + "/dots.files: " + out + "/art/dots.json " + out + "/art/lib/shapes.json\n");
    EXPECT_TRUE(std::filesystem::exists(out + "/assets/dots/dot.png"));
    EXPECT_EQ(
        runArtgen("--out " + out + "/assets --depfile " + out + "/x.d " + out + "/art/dots.json",
                  out)
            .status,
        2)
        << "a depfile needs the stamp it describes";
}
