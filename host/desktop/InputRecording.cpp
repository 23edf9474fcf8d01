/*
 * Writes a run's input as text lines and reads such text back under strict bounds. InputRecorder
 * writes the header, then a line for each input, then the end line, using the formatting functions
 * of InputRecording. read() loads a file of limited size and hands it to parse(), which checks
 * line by line and stops at the first error. Both directions share the magic line, the table of
 * kinds and the word escaping, so a change to the format must be made on both sides.
 */
#include "InputRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "reef/base/Log.h"

namespace {

constexpr const char* kMagic = "fishing-input 1";

// One row ties a kind to its word in the file. hasPoint decides both whether inputLine() writes X
// and Y and whether parse() demands them.
struct KindName {
    RecordedInput::Kind kind;
    const char* name;
    bool hasPoint;
};

// A new kind needs a row here: without one, kindOf() falls back to the first row and would write
// it as a press, and findKind() would not know its word.
constexpr std::array<KindName, 6> kKinds{{
    {RecordedInput::Kind::Press, "press", true},
    {RecordedInput::Kind::Move, "move", true},
    {RecordedInput::Kind::Release, "release", true},
    {RecordedInput::Kind::Back, "back", false},
    {RecordedInput::Kind::Background, "background", false},
    {RecordedInput::Kind::Foreground, "foreground", false},
}};

const KindName* findKind(const std::string& name) {
    for (const KindName& entry : kKinds) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

const KindName& kindOf(RecordedInput::Kind kind) {
    for (const KindName& entry : kKinds) {
        if (entry.kind == kind)
            return entry;
    }
    return kKinds[0];
}

// %.9g gives every float back exactly when read again, %.17g every double.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/// Reads one whole line's words; false when anything but whitespace is left.
template <typename... T>
bool readAll(std::istringstream& words, T&... values) {
    // Reads the values in order. With none to read, the call only checks that nothing is left on
    // the line, as for "400 back".
    if constexpr (sizeof...(T) > 0)
        (words >> ... >> values);
    std::string rest;
    // A value that is missing or malformed fails the stream. Text stuck to a number is caught by
    // the second test: "12ab" read as a number gives 12 and leaves "ab".
    return !words.fail() && !(words >> rest);
}

}  // namespace

std::string InputRecording::headerText(const RecordingStart& start) {
    std::string text = std::string(kMagic) + "\nseed " + std::to_string(start.seed) + "\n";
    // An unknown time is written as a word, so that it stays distinct from a time of 0.
    text += "net-time " + (start.netTime ? number(*start.netTime) : "none") + "\n";
    text += "user-id " + escapeWord(start.userId) + "\n";
    if (start.stage)
        text += "stage " + std::to_string(*start.stage) + "\n";
    return text;
}

std::string InputRecording::inputLine(const RecordedInput& input) {
    const KindName& kind = kindOf(input.kind);
    std::string line = std::to_string(input.step) + " " + kind.name;
    if (kind.hasPoint)
        line += " " + number(input.point.x) + " " + number(input.point.y);
    return line + "\n";
}

// Makes any id free of whitespace, so that it reads back as one word: "a b" becomes a\x20b. The
// loop variable is unsigned, so bytes from 0x80 up compare above the space and pass through
// unchanged.
std::string InputRecording::escapeWord(const std::string& word) {
    std::string escaped;
    for (unsigned char c : word) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c <= ' ' || c == 0x7f) {
            // Room for the backslash, the x, two hex digits and the terminating null.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            escaped += code;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

std::optional<std::string> InputRecording::unescapeWord(const std::string& word) {
    std::string plain;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '\\') {
            plain += word[i];
        } else if (i + 1 < word.size() && word[i + 1] == '\\') {
            plain += '\\';
            ++i;
        } else if (i + 3 < word.size() && word[i + 1] == 'x' &&
                   std::isxdigit(static_cast<unsigned char>(word[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(word[i + 3]))) {
            // Both digits are checked above, so stoi cannot throw. In a\x20b the backslash is at
            // 1, the digits "20" start at 3 and give a space; adding 3 here and 1 in the loop goes
            // on at 5, the b.
            plain += static_cast<char>(std::stoi(word.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            // A backslash that starts neither form makes the whole word invalid; it is not taken
            // literally.
            return std::nullopt;
        }
    }
    return plain;
}

namespace {

/// Reads a whole regular file of at most `limit` bytes; opened without waiting, so a FIFO or a
/// device never blocks or floods the reader.
std::optional<std::string> readBounded(const std::string& path, long limit, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    // Asks about the open descriptor and not the path, so the answer holds for the very file that
    // is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
    } else if (info.st_size > limit) {
        error = path + " holds " + std::to_string(info.st_size) +
                " bytes; a recording holds at most " + std::to_string(limit);
    } else {
        // One byte more than the limit, so that a file which grew after fstat shows itself by
        // filling it. For a limit of 4194304 the buffer holds 4194305 bytes.
        text.resize(static_cast<size_t>(limit) + 1);
        size_t size = 0;
        ssize_t got;
        // A read may return fewer bytes than asked for, so it is repeated until the buffer is full
        // or nothing more comes.
        while (size < text.size() && (got = ::read(fd, &text[size], text.size() - size)) > 0)
            size += static_cast<size_t>(got);
        if (size > static_cast<size_t>(limit))
            error = path + " grew beyond " + std::to_string(limit) + " bytes while it was read";
        text.resize(size);
    }
    ::close(fd);
    if (!error.empty())
        return std::nullopt;
    return text;
}

// Both ends are included, and a NaN fails because every comparison with it is false. The three
// arguments must have one type, hence the suffixed constants and the explicit float in some calls.
template <typename T>
bool within(T value, T low, T high) {
    return value >= low && value <= high;
}

}  // namespace

std::optional<InputRecording> InputRecording::read(const std::string& path, std::string& error) {
    // readBounded() takes a text left in error as its own failure, so an old message would make a
    // good read fail.
    error.clear();
    std::optional<std::string> text = readBounded(path, kMaxBytes, error);
    if (!text)
        return std::nullopt;
    return parse(*text, error);
}

// Expects the magic line first. Header entries are told by their first word, and any other first
// word must be a step number; inputs are collected in file order.
std::optional<InputRecording> InputRecording::parse(const std::string& text, std::string& error) {
    InputRecording recording;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool seenSeed = false;
    // Captures the line counter by reference, so each message carries the line reached at the time
    // of the failure. It returns nullopt, so a check can fail in one statement.
    auto failAt = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (number == 1) {
            if (line != kMagic)
                return failAt("not an input recording (it should start with '" +
                              std::string(kMagic) + "')");
            continue;
        }
        // Blank lines are counted but skipped, even after the end line, since this test comes
        // before the one for it.
        if (line.empty())
            continue;
        if (recording.endStep)
            return failAt("nothing may follow the end line");
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "seed") {
            if (!readAll(words, recording.start.seed) ||
                !within(recording.start.seed, 0LL, kMaxSeed))
                return failAt("'seed' wants a whole number from 0 to " + std::to_string(kMaxSeed));
            seenSeed = true;
        } else if (first == "net-time") {
            std::string value;
            // Read as a word first because "none" is allowed; a second stream then turns the word
            // into a number and rejects anything left over.
            if (!readAll(words, value))
                return failAt("'net-time' wants seconds or 'none'");
            if (value != "none") {
                std::istringstream seconds(value);
                double netTime = 0;
                if (!readAll(seconds, netTime) || !within(netTime, -kMaxNetTime, kMaxNetTime))
                    return failAt("'net-time' wants seconds within 9e15 of 1970 or 'none', not '" +
                                  value + "'");
                recording.start.netTime = netTime;
            }
        } else if (first == "user-id") {
            std::string word;
            words >> word;  // an empty id leaves no word
            std::string rest;
            std::optional<std::string> id = unescapeWord(word);
            // readAll() would not do here, since it fails when there is no word, and an empty id
            // is valid.
            if ((words >> rest) || !id)
                return failAt("'user-id' wants one word, escaped");
            recording.start.userId = *id;
        } else if (first == "stage") {
            int stage = 0;
            if (!readAll(words, stage) || stage < 1)
                return failAt("'stage' wants a stage number");
            recording.start.stage = stage;
        } else if (first == "end") {
            long steps = 0;
            if (!readAll(words, steps) || !within(steps, 0L, kMaxSteps))
                return failAt("'end' wants a number of steps from 0 to " +
                              std::to_string(kMaxSteps));
            // Stays unset when the recording has no end line, which is how a run that was cut off
            // is told from a finished one.
            recording.endStep = steps;
        } else {
            RecordedInput input;
            std::istringstream stepText(first);
            // A word that is no number and a negative step both end here as an unknown entry.
            if (!readAll(stepText, input.step) || input.step < 0)
                return failAt("unknown entry '" + first + "'");
            // Steps count from 0, so a run of kMaxSteps steps ends with step 999999999.
            if (input.step >= kMaxSteps)
                return failAt("step " + first + " is beyond the last step a run may have (" +
                              std::to_string(kMaxSteps - 1) + ")");
            // Equal steps are allowed and keep their order, so the inputs stay sorted by step.
            if (!recording.inputs.empty() && input.step < recording.inputs.back().step)
                return failAt("steps go backwards");
            std::string kindName;
            words >> kindName;
            const KindName* kind = findKind(kindName);
            if (!kind)
                return failAt("unknown input '" + kindName + "'");
            input.kind = kind->kind;
            // For a kind without a point this checks that nothing follows it: "400 back" passes
            // and "400 back 1" does not.
            bool complete =
                kind->hasPoint ? readAll(words, input.point.x, input.point.y) : readAll(words);
            if (!complete)
                return failAt(
                    std::string("'") + kind->name +
                    (kind->hasPoint ? "' wants X Y in design points" : "' takes no value"));
            if (kind->hasPoint && !(within<float>(input.point.x, -kMaxCoordinate, kMaxCoordinate) &&
                                    within<float>(input.point.y, -kMaxCoordinate, kMaxCoordinate)))
                return failAt(std::string("'") + kind->name +
                              "' wants a design point within 100000 of the origin");
            recording.inputs.push_back(input);
        }
    }
    if (number == 0)
        return failAt("the file is empty");
    // The seed is the one required entry. Without the others the network time is unknown, the user
    // id empty and the stage unset.
    if (!seenSeed)
        return failAt("there is no 'seed' line");
    return recording;
}

bool InputRecorder::open(const std::string& path, const RecordingStart& start) {
    file_ = std::fopen(path.c_str(), "w");
    path_ = path;
    // Cleared so that a failure in an earlier recording does not count against this one.
    failed_ = false;
    if (!file_) {
        reef::logWarning("fishing: cannot write the recording %s: %s", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    return write(InputRecording::headerText(start));
}

void InputRecorder::add(const RecordedInput& input) {
    // Without an open recording the input is ignored, so callers need not ask first. A failed
    // write is not returned here; failed_ keeps it for finish().
    if (file_)
        write(InputRecording::inputLine(input));
}

bool InputRecorder::finish(long steps) {
    // Also covers a second call, which repeats the result of the first.
    if (!file_)
        return !failed_;
    write("end " + std::to_string(steps) + "\n");
    // Closed even after a failed write, and file_ is then cleared so that the destructor does not
    // close it again.
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 && !failed_) {
        reef::logWarning("fishing: cannot write the recording %s: %s", path_.c_str(),
                         std::strerror(errno));
        failed_ = true;
    }
    if (!failed_)
        reef::logNotice("fishing: recorded the run's input in %s", path_.c_str());
    return !failed_;
}

InputRecorder::~InputRecorder() {
    // Reached with an open file only when finish() was not called; the recording then has no end
    // line.
    if (file_)
        std::fclose(file_);
}

// Each line goes out at once, so a run that is killed leaves a usable recording.
bool InputRecorder::write(const std::string& text) {
    // Flushing hands the line to the system, where it outlives the process. After a failure later
    // lines are still tried, but only the first failure is logged.
    bool written = std::fputs(text.c_str(), file_) >= 0 && std::fflush(file_) == 0;
    if (!written && !failed_) {
        reef::logWarning("fishing: cannot write the recording %s: %s", path_.c_str(),
                         std::strerror(errno));
        failed_ = true;
    }
    return written;
}
