// The engine's one debug log. Lines are printf-formatted and go to a sink,
// standard error by default; tests replace the sink to read the exact lines.
//
// Every line has a level. Most are debug lines, for developers; a notice is a one-line
// summary a player asked for (a seed, a state digest); a warning tells a player, in plain
// words, of something wrong (no audio device, a profile in use, missing assets). The text is
// the same whatever the level: a host decides where each level goes.
#pragma once

#include <functional>
#include <string>

namespace reef {

enum class LogLevel { Debug, Notice, Warning };

using LogSink = std::function<void(const std::string& message)>;
/// A sink that is told each line's level.
using LevelledLogSink = std::function<void(LogLevel level, const std::string& message)>;

/// Formats and writes one debug line. The text is passed to the sink as formatted,
/// so a message that ends in "\n" reaches the sink with its newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The same as log(), for a summary line a player asked for.
void logNotice(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The same as log(), for something a player should know is wrong.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Replaces the sink; a plain sink receives every line of every level. An empty function
/// restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);
/// Replaces the sink with one that is told the levels; returns the previous one (a plain
/// sink comes back as one that ignores the level).
LevelledLogSink setLevelledLogSink(LevelledLogSink sink);

}  // namespace reef
