#include "reef/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace reef {
namespace {

/// The longest run, screenshot time or script time a flag may name: about eleven days.
constexpr double kMaxSeconds = 1e6;
// One billion also fits a 32-bit long, the type parseInto casts the count to.
constexpr long long kMaxFrames = 1'000'000'000;
/// A design point further out than this is a typing mistake, not a tap.
constexpr double kMaxCoordinate = 100000;
// These limits are spelled out again in the help text and in readSize's message, so a change here
// has to reach both.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
/// A tap lasts three frames of 1/60 s.
constexpr double kTapLength = 3.0 / 60;

// The descriptions start at column 22, the width helpText pads the program's own flags to, so both
// lists line up.
constexpr const char* kCommonHelp =
    "  --headless          no window; a bounded run goes as fast as it can, an unbounded one\n"
    "                      keeps real time until Ctrl-C or SIGTERM\n"
    "  --size WxH          frame size in pixels, 16 to 8192 each (default 1024x576)\n"
    "  --seconds S         stop after S seconds of game time\n"
    "  --frames N          stop after N frames (steps of 1/60 s)\n"
    "  --screenshot FILE   write a PNG of the frame at --at, else of the last frame of a\n"
    "                      bounded run; a run without --seconds or --frames then ends\n"
    "  --at SECONDS        when to take the screenshot (default 1 without a bound)\n"
    "  --software          use the software renderer in the window too\n"
    "  --tap X,Y@T         tap the design point (X, Y) at T seconds (repeatable)\n"
    "  --back-at T         press the back key at T seconds (repeatable)\n"
    "  --digest            print a digest of the scene at the end (equal runs, equal digests)\n";

/// `text` with control bytes (a newline, say) written as \xHH, so that a refusal that names
/// what it was given stays one line, whatever the arguments hold.
std::string oneLine(const std::string& text) {
    std::string line;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            line += code;
        } else {
            line += static_cast<char>(c);
        }
    }
    return line;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// %g keeps at most six significant digits and drops trailing zeros, so 2.5 prints as 2.5; the
// buffer is ample for that.
std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Splits at the first x: 1024x576 gives 1024 and 576. In 1024x576x2 the second part is 576x2,
// which readWholeNumber refuses. The size is written only when both sides are valid.
std::optional<std::string> readSize(const std::string& text, Size& size) {
    auto x = text.find('x');
    std::optional<long long> w, h;
    if (x != std::string::npos) {
        w = CommandLine::readWholeNumber(text.substr(0, x), kMinSide, kMaxSide);
        h = CommandLine::readWholeNumber(text.substr(x + 1), kMinSide, kMaxSide);
    }
    if (!w || !h)
        return "--size wants WxH, 16 to 8192 pixels each, not " + quoted(text);
    size = {static_cast<float>(*w), static_cast<float>(*h)};
    return std::nullopt;
}

// "X,Y@T": a press at design point (X, Y) at T seconds and its release three frames later.
std::optional<std::string> readTap(const std::string& text, std::vector<ScriptedInput>& script) {
    auto comma = text.find(',');
    auto at = text.find('@');
    std::optional<double> x, y, t;
    // The comma must come before the @, or the length worked out for Y would wrap round as an
    // unsigned number.
    if (comma != std::string::npos && at != std::string::npos && comma < at) {
        x = CommandLine::readNumber(text.substr(0, comma), -kMaxCoordinate, kMaxCoordinate);
        y = CommandLine::readNumber(text.substr(comma + 1, at - comma - 1), -kMaxCoordinate,
                                    kMaxCoordinate);
        t = CommandLine::readNumber(text.substr(at + 1), 0, kMaxSeconds);
    }
    if (!x || !y || !t)
        return "--tap wants X,Y@SECONDS (design points, 0 to 1000000 s), not " + quoted(text);
    Point p{static_cast<float>(*x), static_cast<float>(*y)};
    script.push_back({*t, ScriptedInput::Kind::Press, p});
    script.push_back({*t + kTapLength, ScriptedInput::Kind::Release, p});
    return std::nullopt;
}

// The minimum also picks the wording: --seconds passes 1e-9 and so refuses 0, while --at and
// --back-at pass 0 and accept it.
std::optional<std::string> readSeconds(const std::string& flag, const std::string& text, double min,
                                       double& out) {
    auto seconds = CommandLine::readNumber(text, min, kMaxSeconds);
    if (!seconds) {
        return flag + " wants a number of seconds " + (min > 0 ? "above 0" : "from 0") +
               " up to 1000000, not " + quoted(text);
    }
    out = *seconds;
    return std::nullopt;
}

// Only a double dash with something after it counts, so a value such as -5,3@1 can follow --tap.
bool isFlag(const std::string& text) {
    return text.size() > 2 && text.compare(0, 2, "--") == 0;
}

}  // namespace

CommandLine::CommandLine(ProgramInfo program) : program_(std::move(program)) {}

// The accept function gets the value's text and returns an error message, or nothing if the value
// is fine. Flags are listed in the help in the order they are added.
void CommandLine::addFlag(std::string flag, std::string valueName, std::string help,
                          Accept accept) {
    ownFlags_.push_back(
        {std::move(flag), std::move(valueName), std::move(help), std::move(accept)});
}

// A switch is stored as a flag that takes no value, its callback wrapped to fit Accept and to
// report no error. The callback runs during parsing, so it has already run if a later argument
// turns out wrong.
void CommandLine::addSwitch(std::string flag, std::string help, std::function<void()> on) {
    Accept accept = [on = std::move(on)](const std::string&) -> std::optional<std::string> {
        on();
        return std::nullopt;
    };
    ownFlags_.push_back({std::move(flag), "", std::move(help), std::move(accept), false});
}

// The pointer leads into ownFlags_ and is valid only until another flag is added.
const CommandLine::Flag* CommandLine::find(const std::string& name) const {
    for (const Flag& flag : ownFlags_) {
        if (flag.name == name)
            return &flag;
    }
    return nullptr;
}

std::optional<double> CommandLine::readNumber(const std::string& text, double min, double max) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Something left over after the number, as in 5s, is an error. strtod also reads inf and nan;
    // the finite check refuses them, which matters for nan because it would pass both range
    // comparisons.
    if (!end || *end != '\0' || !std::isfinite(value) || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<long long> CommandLine::readWholeNumber(const std::string& text, long long min,
                                                      long long max) {
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
    if (!text.empty() && *first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // Besides bad characters this catches overflow, which from_chars reports through its error
    // code. Decimals such as 3.5 fail because reading stops at the point.
    if (text.empty() || error != std::errc() || end != last || value < min || value > max)
        return std::nullopt;
    return value;
}

// Returns the first error, or nothing. Options from arguments before the error stay written, so
// the caller should not use them after a failure. When a flag is repeated the last value wins,
// except for --tap and --back-at, which add to the script.
std::optional<std::string> CommandLine::parseInto(const std::vector<std::string>& args,
                                                  RunOptions& options) const {
    bool atGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        std::string value;
        // Moves i on to the value so the loop does not read it as a flag. The name in flag stays
        // right, as the reference was bound before the step.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size())
                return flag + " needs a value";
            if (isFlag(args[i + 1]))
                return flag + " needs a value, not the flag " + quoted(args[i + 1]);
            value = args[++i];
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--software") {
            options.softwareRenderer = true;
        } else if (flag == "--digest") {
            options.printDigest = true;
        } else if (flag == "--size") {
            if (!(error = takeValue()))
                error = readSize(value, options.frameSize);
        } else if (flag == "--seconds") {
            if (!(error = takeValue()))
                error = readSeconds(flag, value, 1e-9, options.seconds);
        } else if (flag == "--at") {
            atGiven = true;
            if (!(error = takeValue()))
                error = readSeconds(flag, value, 0, options.screenshotAt);
        } else if (flag == "--back-at") {
            double at = 0;
            if (!(error = takeValue()) && !(error = readSeconds(flag, value, 0, at)))
                options.script.push_back({at, ScriptedInput::Kind::Back, {}});
        } else if (flag == "--frames") {
            if (!(error = takeValue())) {
                auto frames = readWholeNumber(value, 1, kMaxFrames);
                if (frames) {
                    options.frames = static_cast<long>(*frames);
                } else {
                    error =
                        "--frames wants a whole number from 1 to 1000000000, not " + quoted(value);
                }
            }
        } else if (flag == "--screenshot") {
            if (!(error = takeValue())) {
                options.screenshotPath = value;
                // An empty argument passes takeValue, since it does not look like a flag, so it is
                // refused here.
                if (value.empty())
                    error = "--screenshot wants a file name";
            }
        } else if (flag == "--tap") {
            if (!(error = takeValue()))
                error = readTap(value, options.script);
        } else if (const Flag* own = find(flag)) {
            // A switch skips takeValue and gets an empty string; a flag with a value is called
            // only if there was one.
            if (!own->takesValue || !(error = takeValue()))
                error = own->accept(value);
        } else if (isFlag(flag) || (flag.size() > 1 && flag[0] == '-')) {
            error = "unknown option " + quoted(flag);
        } else {
            error = "unexpected argument " + quoted(flag);
        }
        if (error)
            return error;
    }
    // Checked after the loop because the flags may come in any order: --at may stand before
    // --screenshot.
    if (atGiven && options.screenshotPath.empty())
        return std::string("--at needs --screenshot FILE");
    // A negative seconds means no time limit was given. With --seconds 3, --at 5 is refused, while
    // --at 3 is allowed.
    if (atGiven && options.seconds >= 0 && options.screenshotAt > options.seconds) {
        return "--at " + shortNumber(options.screenshotAt) +
               " lies after the end of the run (--seconds " + shortNumber(options.seconds) + ")";
    }
    return std::nullopt;
}

ParseOutcome CommandLine::parse(const std::vector<std::string>& args, RunOptions& options) const {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return {false, 0, helpText()};
        if (arg == "--version")
            return {false, 0, program_.name + " " + program_.version + "\n"};
    }
    if (auto error = parseInto(args, options))
        return {false, 2, program_.name + ": " + oneLine(*error) + " (see --help)\n"};
    return {};
}

int CommandLine::report(const ParseOutcome& outcome) {
    // Requested text goes to stdout, where it can be piped, and errors go to stderr.
    std::fputs(outcome.message.c_str(), outcome.exitCode == 0 ? stdout : stderr);
    return outcome.exitCode;
}

std::string CommandLine::helpText() const {
    std::string text = "usage: " + program_.name + " [options]\n\n" + program_.summary + "\n\n";
    text += "options:\n";
    text += "  --help              show this text\n";
    text += "  --version           show the version\n";
    text += kCommonHelp;
    for (const Flag& flag : ownFlags_) {
        std::string left = "  " + flag.name + (flag.takesValue ? " " + flag.valueName : "");
        // Pads to 22 characters, or adds one space if the flag is longer: a left part of 25
        // becomes 26, so flag and help never touch.
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        text += left + flag.help + "\n";
    }
    if (!program_.footer.empty())
        text += "\n" + program_.footer;
    return text;
}

}  // namespace reef
