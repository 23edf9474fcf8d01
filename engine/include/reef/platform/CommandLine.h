// The command line of a desktop program built on the engine: the flags every
// host shares (how to run: window or headless, bounds, screenshot, scripted
// input) plus flags of the program's own, --help and --version.
//
// The parser is strict: numbers must be finite and in range, a flag's value
// may not be another flag, a flag that needs another says so, and every error
// is one line that ends with "(see --help)".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reef/platform/Runner.h"

namespace reef {

/// What a program says about itself in --help and --version.
struct ProgramInfo {
    std::string name;     ///< the executable's name, first word of every message
    std::string version;  ///< printed by --version as "<name> <version>"
    std::string summary;  ///< a paragraph under the usage line
    std::string footer;   ///< text after the flags (environment, files)
};

/// What parse() decided.
struct ParseOutcome {
    /// Whether the program should go on and run; false after --help, --version or an error.
    bool run = true;
    /// The exit code when not running: 0 after --help and --version, 2 after an error.
    int exitCode = 0;
    /// Text for stdout (help, version) or the error line for stderr.
    std::string message;
};

class CommandLine {
public:
    /// Stores a flag's value or returns why it is refused ("wants a whole number, not 'x'").
    using Accept = std::function<std::optional<std::string>(const std::string& value)>;

    explicit CommandLine(ProgramInfo program);

    /// Adds a flag of the program's own that takes one value, shown in --help as
    /// "<flag> <valueName>  <help>".
    void addFlag(std::string flag, std::string valueName, std::string help, Accept accept);
    /// Adds a flag of the program's own that takes no value; `on` runs when it is given.
    void addSwitch(std::string flag, std::string help, std::function<void()> on);

    /// Reads `args` (without the program name) into `options`.
    ParseOutcome parse(const std::vector<std::string>& args, RunOptions& options) const;
    /// Prints the outcome's message on stdout or stderr; returns its exit code.
    static int report(const ParseOutcome& outcome);

    std::string helpText() const;

    /// `text` as a finite number from `min` to `max`, or nothing.
    static std::optional<double> readNumber(const std::string& text, double min, double max);
    /// `text` as a whole number from `min` to `max`, or nothing.
    static std::optional<long long> readWholeNumber(const std::string& text, long long min,
                                                    long long max);

private:
    struct Flag {
        std::string name;
        std::string valueName;
        std::string help;
        Accept accept;
        bool takesValue = true;
    };

    std::optional<std::string> parseInto(const std::vector<std::string>& args,
                                         RunOptions& options) const;
    const Flag* find(const std::string& name) const;

    ProgramInfo program_;
    std::vector<Flag> ownFlags_;
};

}  // namespace reef
