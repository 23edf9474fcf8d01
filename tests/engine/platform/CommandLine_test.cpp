/*
 * Checks how CommandLine turns arguments into RunOptions, or into a message and an exit code when
 * the program should not run. A small sample program adds one flag of its own, so built-in and
 * added flags go through the same parser. A table covers the refusals; separate tests cover a full
 * set of flags, help and version, the number readers and switches without a value. In these tests
 * a refusal exits with 2, help and version with 0.
 */
#include "reef/platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The pointer is copied into the handler, so the variable behind it must live as long as the
// returned object is used. Without one, the value is still checked but not stored.
reef::CommandLine testProgram(long long* seed = nullptr) {
    // In order: the name that begins each message, the version, the description under the usage
    // line, and text for the help to carry.
    reef::CommandLine line({"prog", "1.2.3", "A program.", "environment:\n  X  y\n"});
    // A handler answers with nothing to accept the value or with a sentence to refuse it. The
    // parser adds the program name in front and the hint behind.
    line.addFlag("--seed", "N", "seed",
                 [seed](const std::string& value) -> std::optional<std::string> {
                     auto number = reef::CommandLine::readWholeNumber(value, 0, 100);
                     if (!number)
                         return "--seed wants a whole number from 0 to 100, not '" + value + "'";
                     if (seed)
                         *seed = *number;
                     return std::nullopt;
                 });
    return line;
}

struct Rejected {
    std::vector<std::string> args;
    std::string message;  ///< the whole line on stderr
    // GoogleTest finds this by argument-dependent lookup, so a failing row shows its arguments
    // instead of raw bytes.
    friend void PrintTo(const Rejected& c, std::ostream* out) {
        for (const std::string& arg : c.args)
            *out << arg << ' ';
    }
};

// Holds no state: each row of the table below runs as a test of its own with fresh options.
class CommandLineRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(CommandLineRejects, WithOneLineEndingInTheHint) {
    reef::RunOptions options;
    reef::ParseOutcome outcome = testProgram().parse(GetParam().args, options);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 2);
    // Rows give only the middle of the line: "unknown option '--fly'" becomes "prog: unknown
    // option '--fly' (see --help)" and a newline.
    EXPECT_EQ(outcome.message, "prog: " + GetParam().message + " (see --help)\n");
}

// The rows walk the edges of each rule. Zero is refused for --seconds, while the range for --at
// includes it. "nan" has its own rows because every ordered comparison with it is false, so a
// check for "too low or too high" alone would let it pass. "-1" reaches the range check as a
// value, but a following "--headless" is reported as a missing value. --at also depends on other
// flags: it needs --screenshot, and 3 lies beyond a run of 2.5 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    ::testing::Values(
        Rejected{{"--seconds", "nan"},
                 "--seconds wants a number of seconds above 0 up to 1000000, not 'nan'"},
        Rejected{{"--seconds", "inf"},
                 "--seconds wants a number of seconds above 0 up to 1000000, not 'inf'"},
        Rejected{{"--seconds", "0"},
                 "--seconds wants a number of seconds above 0 up to 1000000, not '0'"},
        Rejected{{"--seconds", "-1"},
                 "--seconds wants a number of seconds above 0 up to 1000000, not '-1'"},
        Rejected{{"--seconds"}, "--seconds needs a value"},
        Rejected{{"--screenshot", "a.png", "--at", "nan"},
                 "--at wants a number of seconds from 0 up to 1000000, not 'nan'"},
        Rejected{{"--back-at", "nan"},
                 "--back-at wants a number of seconds from 0 up to 1000000, not 'nan'"},
        Rejected{{"--tap", "1,2@nan"},
                 "--tap wants X,Y@SECONDS (design points, 0 to 1000000 s), not '1,2@nan'"},
        Rejected{{"--tap", "nan,2@1"},
                 "--tap wants X,Y@SECONDS (design points, 0 to 1000000 s), not 'nan,2@1'"},
        Rejected{{"--tap", "10@1.5"},
                 "--tap wants X,Y@SECONDS (design points, 0 to 1000000 s), not '10@1.5'"},
        Rejected{{"--screenshot", "--headless"},
                 "--screenshot needs a value, not the flag '--headless'"},
        Rejected{{"--at", "1"}, "--at needs --screenshot FILE"},
        Rejected{{"--screenshot", "a.png", "--at", "3", "--seconds", "2.5"},
                 "--at 3 lies after the end of the run (--seconds 2.5)"},
        Rejected{{"--frames", "12x"},
                 "--frames wants a whole number from 1 to 1000000000, not '12x'"},
        Rejected{{"--frames", "0"}, "--frames wants a whole number from 1 to 1000000000, not '0'"},
        Rejected{{"--size", "800"}, "--size wants WxH, 16 to 8192 pixels each, not '800'"},
        Rejected{{"--size", "0x0"}, "--size wants WxH, 16 to 8192 pixels each, not '0x0'"},
        Rejected{{"--size", "800.5x600"},
                 "--size wants WxH, 16 to 8192 pixels each, not '800.5x600'"},
        Rejected{{"--seed", "abc"}, "--seed wants a whole number from 0 to 100, not 'abc'"},
        Rejected{{"--seed", "--headless"}, "--seed needs a value, not the flag '--headless'"},
        Rejected{{"--fly"}, "unknown option '--fly'"}, Rejected{{"-x"}, "unknown option '-x'"},
        Rejected{{"stray"}, "unexpected argument 'stray'"},
        // Control bytes in what the line names are escaped, so the refusal stays one line.
        Rejected{{"--fly\nprog: fine"}, "unknown option '--fly\\x0aprog: fine'"},
        Rejected{{"--seed", "1\r\n2"},
                 "--seed wants a whole number from 0 to 100, not '1\\x0d\\x0a2'"}));

TEST(CommandLine, ReadsEveryFlagIntoTheOptions) {
    // Starts outside the accepted range of 0 to 100, so the 7 checked below can only have come
    // from the handler.
    long long seed = -1;
    reef::RunOptions options;
    reef::ParseOutcome outcome = testProgram(&seed).parse(
        {"--headless", "--size", "800x600", "--seconds", "2.5", "--frames", "90", "--screenshot",
         "shot.png", "--at", "1.5", "--tap", "-10,20.5@0.5", "--back-at", "2", "--software",
         "--digest", "--seed", "7"},
        options);
    // Stops here on a refusal, with the parser's own message, since the checks below mean nothing
    // for options that were not accepted.
    ASSERT_TRUE(outcome.run) << outcome.message;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameSize.width, 800);
    EXPECT_EQ(options.frameSize.height, 600);
    EXPECT_DOUBLE_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(options.screenshotAt, 1.5);
    EXPECT_TRUE(options.softwareRenderer);
    EXPECT_TRUE(options.printDigest);
    EXPECT_EQ(seed, 7);
    // Two flags give three entries, because one tap becomes a press and a release. The size is
    // asserted because the lines below index into the list.
    ASSERT_EQ(options.script.size(), 3u);  // press, release, back
    EXPECT_EQ(options.script[0].kind, reef::ScriptedInput::Kind::Press);
    EXPECT_FLOAT_EQ(options.script[0].designPoint.x, -10);
    EXPECT_DOUBLE_EQ(options.script[0].at, 0.5);
    EXPECT_EQ(options.script[1].kind, reef::ScriptedInput::Kind::Release);
    EXPECT_EQ(options.script[2].kind, reef::ScriptedInput::Kind::Back);
}

TEST(CommandLine, HelpAndVersionStopWithCodeZeroWhateverElseIsThere) {
    reef::RunOptions options;
    // The unknown flag comes first and would be refused with code 2 by itself; --help still wins.
    reef::ParseOutcome help = testProgram().parse({"--fly", "--help"}, options);
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(help.message.rfind("usage: prog [options]\n\nA program.\n", 0), 0u);
    // "--seed N" was added by the sample program and must be listed beside the built-in flags;
    // "environment:" comes from its closing text.
    for (const char* flag : {"--help", "--version", "--headless", "--screenshot FILE", "--at",
                             "--seed N", "environment:"}) {
        EXPECT_NE(help.message.find(flag), std::string::npos) << flag;
    }
    reef::ParseOutcome version = testProgram().parse({"--version"}, options);
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, "prog 1.2.3\n");
}

TEST(CommandLine, NumbersMustBeFiniteWholeAndInRange) {
    using reef::CommandLine;
    // The readers return an optional, so an empty result would fail this comparison. 1e3 equals
    // the upper limit, which shows that the limit is included.
    EXPECT_EQ(CommandLine::readNumber("1e3", 0, 1000), 1000);
    // The whole text has to be a number: a valid start followed by anything else is refused.
    EXPECT_FALSE(CommandLine::readNumber("1e3x", 0, 1000));
    EXPECT_FALSE(CommandLine::readNumber("", 0, 1000));
    EXPECT_FALSE(CommandLine::readNumber("-nan", -10, 10));
    EXPECT_EQ(CommandLine::readWholeNumber("+42", 0, 100), 42);
    EXPECT_FALSE(CommandLine::readWholeNumber("4.2", 0, 100));
    // Twenty digits do not fit in a 64-bit integer, so overflow has to count as a failure and not
    // wrap round or be cut to some other value.
    EXPECT_FALSE(CommandLine::readWholeNumber("99999999999999999999", 0, 100));
    EXPECT_FALSE(CommandLine::readWholeNumber("101", 0, 100));
}

}  // namespace

TEST(CommandLine, ASwitchTakesNoValue) {
    reef::CommandLine line = testProgram();
    int given = 0;
    // The callback keeps a reference to the counter, which is declared in the same scope and so
    // outlives both parses.
    line.addSwitch("--bot", "let it play", [&given] { ++given; });
    reef::RunOptions options;
    EXPECT_TRUE(line.parse({"--bot", "--headless"}, options).run);
    EXPECT_EQ(given, 1);
    EXPECT_TRUE(options.headless);
    // The switch does not take the 7 as its value, which leaves it as a stray argument.
    reef::ParseOutcome extra = line.parse({"--bot", "7"}, options);
    EXPECT_FALSE(extra.run);
    EXPECT_EQ(extra.message, "prog: unexpected argument '7' (see --help)\n");
    // Matches the padding exactly, so a change to the column where help descriptions start has to
    // be made here too.
    EXPECT_NE(line.helpText().find("  --bot               let it play\n"), std::string::npos)
        << line.helpText();
}
