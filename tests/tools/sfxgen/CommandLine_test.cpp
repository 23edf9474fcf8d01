/*
 * Runs runCommandLine inside the test process with a list of arguments and a stream for errors,
 * then checks the code it returns, the text it writes and the files it leaves. The codes tell
 * three outcomes apart: 0 for a sound written, 1 for a source that cannot be rendered, 2 for a
 * call with the wrong arguments. Broken sources are rows of one table run through one
 * parameterised test, so covering another failure takes a fixture and a row.
 */
#include "CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The place and the problem are looked for separately, so a place may be just the tail of what the
// message prints before the problem.
struct BrokenSource {
    const char* file;
    const char* place;    // the file and the place in it that the message names
    const char* problem;  // what it says is wrong
};

class BrokenSourceRun : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(BrokenSourceRun, FailsWithOneLineNamingTheFileAndTheProblem) {
    std::filesystem::path output =
        std::filesystem::path(testing_support::scratchDirectory("broken")) / "out.mp3";
    std::ostringstream errors;
    std::string source = soundFixture(std::string("broken/") + GetParam().file).string();
    EXPECT_EQ(runCommandLine({source, output.string()}, errors), 1);
    std::string message = errors.str();
    EXPECT_THAT(message, StartsWith("sfxgen: "));
    EXPECT_THAT(message, HasSubstr(GetParam().place));
    EXPECT_THAT(message, HasSubstr(GetParam().problem));
    // Exactly one newline keeps the report to a single line, even where the problem text comes
    // from the JSON parser.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // A failed run must leave no output, or a build that goes by the file's existence would take
    // it for a finished sound.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The colon and space that end a place pin where the path stops: "layers[0].envelope: " would not
// match a message about layers[0].envelope.attack. In the negative_pitch.json row the place is in
// lib/ping.json, because the bad value is reported where the template uses it.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BrokenSourceRun,
    ::testing::Values(
        BrokenSource{"not_json.json",
                     "broken/not_json.json: ", "not valid JSON: parse error at line 2"},
        BrokenSource{"unknown_wave.json",
                     "broken/unknown_wave.json: layers[0].wave: ", "unknown wave \"sawtooth\""},
        BrokenSource{"negative_attack.json",
                     "layers[0].envelope.attack: ", "expected a number from 0 to 60, got -0.1"},
        BrokenSource{"misspelt_key.json", "layers[0].envelope: ", "unknown key \"atack\""},
        BrokenSource{"unknown_parameter.json", "broken/unknown_parameter.json: with.pich: ",
                     "has no parameter \"pich\" (it has length, pitch)"},
        BrokenSource{"missing_template.json",
                     "broken/missing_template.json: ", "cannot read the template"},
        BrokenSource{"negative_pitch.json", "lib/ping.json: layers[0].frequency: ",
                     "expected a number from 1 to 20000, got -5"},
        BrokenSource{"self_use.json", "broken/self_use.json: ", "uses itself"},
        BrokenSource{"unknown_expression_parameter.json",
                     "with.pitch: ", "expression \"$root * 2\": unknown parameter $root"},
        BrokenSource{"silent.json", "broken/silent.json: ", "it renders only silence"},
        BrokenSource{"neither_kind.json", "broken/neither_kind.json: ",
                     "expected \"layers\" (an effect) or \"tracks\" (a song)"},
        BrokenSource{"bad_note.json", "patterns.melody: ", "step 3 \"H4\""},
        BrokenSource{"uneven_tracks.json", "tracks[1].sequence: ",
                     "4 steps, but tracks[0] has 8; every track must span the whole loop"},
        BrokenSource{"unknown_instrument.json",
                     "tracks[0].instrument: ", "no instrument is called \"flute\""},
        BrokenSource{"hold_after_rest.json",
                     "tracks[0].sequence[0]: ", "holds (-) where no note sounds"}));

// The closing parenthesis in the second text shows that the user's file ends the "(used by " note.
// The return code for this fixture is checked by its row in the table above.
TEST(CommandLine, TemplateProblemsNameTheTemplateAndItsUser) {
    std::ostringstream errors;
    runCommandLine({soundFixture("broken/negative_pitch.json").string(), "unused.mp3"}, errors);
    EXPECT_THAT(errors.str(), HasSubstr("(used by "));
    EXPECT_THAT(errors.str(), HasSubstr("broken/negative_pitch.json)"));
}

TEST(CommandLine, WritesTheMp3AndTheFilesItDependsOn) {
    std::filesystem::path folder = testing_support::scratchDirectory("run");
    std::filesystem::path output = folder / "sounds" / "pings.mp3";
    std::filesystem::path depfile = folder / "deps" / "pings.d";
    std::ostringstream errors;
    std::string source = soundFixture("two_pings.json").string();
    // Stops the test on failure, since file_size below throws when the file is missing.
    ASSERT_EQ(runCommandLine({"--depfile", depfile.string(), source, output.string()}, errors), 0)
        << errors.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_GT(std::filesystem::file_size(output), 1000u);
    // The depfile is one make rule: the output, a colon, then the source and its template. Paths
    // are compared as text, so a differently spelt path to the same file fails.
    EXPECT_EQ(readText(depfile), output.string() + ": " + source + " " +
                                     soundFixture("lib/ping_layer.json").string() + "\n");
}

TEST(CommandLine, ExplainsHowToCallIt) {
    // The first element spells out its type because the nested braces after it have none to deduce
    // the list's type from.
    for (std::vector<std::string> arguments : {std::vector<std::string>{},
                                               {"only.json"},
                                               {"--fast", "a.json", "b.mp3"},
                                               {"a.json", "b.mp3", "c.mp3"}}) {
        std::ostringstream errors;
        EXPECT_EQ(runCommandLine(arguments, errors), 2);
        EXPECT_THAT(errors.str(), StartsWith("usage: sfxgen"));
    }
}

}  // namespace
}  // namespace sfxgen
