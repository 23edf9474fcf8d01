// A recording of one run's input: what the player did, at which step, and what the
// run started from (seed, network time, user id, first stage), so that a replay of
// it from the same profile plays the same game.
//
// The file is text, one entry a line, written as the run goes (a killed run keeps
// what it had):
//   fishing-input 1
//   seed 42
//   net-time 1767268800          (or "net-time none")
//   user-id 10000042             (escaped: "\\" for a backslash, "\xHH" for a space, a
//                                 control byte or DEL, so any id is one word)
//   stage 3                      (only when the run started in a battle)
//   120 press 512 300            (step, kind, design point)
//   125 release 512 300
//   400 back
//   900 background
//   960 foreground
//   end 3600                     (the number of steps the run lasted)
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"

#include "reef/platform/Platform.h"

struct RecordedInput {
    /// The platform's own inputs first, in its order (the host converts by number), then focus.
    enum class Kind { Press, Move, Release, Back, Background, Foreground };
    long step = 0;
    Kind kind = Kind::Press;
    reef::Point point;  ///< design points; only for presses, moves and releases
};

static_assert(static_cast<int>(RecordedInput::Kind::Back) ==
              static_cast<int>(reef::ScriptedInput::Kind::Back));

/// What a run started from.
struct RecordingStart {
    long long seed = 0;
    std::optional<double> netTime;  ///< seconds since 1970 at step 0; none: unknown
    std::string userId;
    std::optional<int> stage;
};

class InputRecording {
public:
    /// The bounds a recording is read within: the command line's frame bound, the host's
    /// network time bound, the random source's seeds, and a file size far above any real run.
    static constexpr long kMaxSteps = 1'000'000'000;
    static constexpr double kMaxNetTime = 9e15;
    static constexpr long long kMaxSeed = 2147483647;
    static constexpr double kMaxCoordinate = 100000;
    static constexpr long kMaxBytes = 4 << 20;

    RecordingStart start;
    std::vector<RecordedInput> inputs;
    /// The run's length in steps; none when the recording was cut off.
    std::optional<long> endStep;

    /// Reads a recording (a regular file of at most kMaxBytes); on failure returns nothing and
    /// says why in `error` ("line 7: ...").
    static std::optional<InputRecording> read(const std::string& path, std::string& error);
    static std::optional<InputRecording> parse(const std::string& text, std::string& error);

    /// The header lines of `start`.
    static std::string headerText(const RecordingStart& start);
    /// One input's line.
    static std::string inputLine(const RecordedInput& input);
    /// A user id as one word of a recording, and back (nothing when it is not well escaped).
    static std::string escapeWord(const std::string& word);
    static std::optional<std::string> unescapeWord(const std::string& word);
};

/// Writes a recording line by line as the run goes.
class InputRecorder {
public:
    /// Opens `path` and writes the header; false (with a log line) when it cannot.
    bool open(const std::string& path, const RecordingStart& start);
    void add(const RecordedInput& input);
    /// Writes the end line and closes the file; false (with a log line) when any write of the
    /// recording or its close failed. True when no recording was open.
    bool finish(long steps);
    bool isOpen() const { return file_ != nullptr; }
    ~InputRecorder();

private:
    /// Writes and flushes `text`; the first failure is logged and remembered.
    bool write(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};
