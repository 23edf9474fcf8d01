// Feeds arbitrary arguments (the input split at NUL bytes) to the command line parser, with one
// flag and one switch of the program's own. A refusal is one line that points to --help; an
// accepted command line holds only values within the documented bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "reef/platform/CommandLine.h"

namespace {

using fuzz_support::check;

// Starts with one empty argument, and each NUL opens another, so n NULs give n + 1 arguments:
// "a\0\0b" becomes "a", "", "b". Empty input still gives a single empty argument, and back() below
// has an element to append to.
std::vector<std::string> splitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    return args;
}

// In the first three checks -1 passes as a value of its own beside the documented range, so an
// option holding it is accepted.
void checkOptions(const reef::RunOptions& options) {
    check(options.frames == -1 || (options.frames >= 1 && options.frames <= 1'000'000'000),
          "--frames is in range");
    check(options.seconds == -1 ||
              (std::isfinite(options.seconds) && options.seconds >= 0 && options.seconds <= 1e6),
          "--seconds is in range");
    // With no upper limit here, isfinite is what keeps infinity out, since infinity >= 0 is true.
    check(options.screenshotAt == -1 ||
              (std::isfinite(options.screenshotAt) && options.screenshotAt >= 0),
          "--at is in range");
    check(options.frameSize.width >= 16 && options.frameSize.width <= 8192 &&
              options.frameSize.height >= 16 && options.frameSize.height <= 8192,
          "--size is in range");
    for (const reef::ScriptedInput& input : options.script) {
        check(std::isfinite(input.designPoint.x) && std::isfinite(input.designPoint.y),
              "scripted points are finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reef::CommandLine line({"fuzz", "1", "A program.", ""});
    std::string stage;
    bool bot = false;
    line.addFlag("--stage", "N", "a stage", [&](const std::string& value) {
        auto number = reef::CommandLine::readWholeNumber(value, 1, 10);
        stage = value;
        // nullopt accepts the value; a string refuses it. This text lacks the "(see --help)"
        // ending that the check on refusals below demands, so the target relies on the parser to
        // add it.
        return number ? std::nullopt : std::optional<std::string>("--stage wants 1 to 10");
    });
    line.addSwitch("--bot", "play by itself", [&] { bot = true; });
    reef::RunOptions options;
    reef::ParseOutcome outcome = line.parse(splitAtNul(data, size), options);
    // Options are judged only when the program would run. An outcome that neither runs nor has a
    // nonzero exit code passes unchecked.
    if (outcome.run) {
        checkOptions(options);
    } else if (outcome.exitCode != 0) {
        check(outcome.exitCode == 2, "a refusal exits 2");
        std::string message = outcome.message;
        // Drops a single closing newline, so a second one would still fail the one-line check. The
        // empty test comes first because back() needs a character; an empty message then fails the
        // --help check.
        if (!message.empty() && message.back() == '\n')
            message.pop_back();
        check(message.find('\n') == std::string::npos, "a refusal is one line");
        check(message.ends_with("(see --help)"), "a refusal points to --help");
    }
    return 0;
}
