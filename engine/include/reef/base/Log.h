// The engine's one debug log. Lines are printf-formatted and go to a sink,
// standard error by default; tests replace the sink to read the exact lines.
#pragma once

#include <functional>
#include <string>

namespace reef {

using LogSink = std::function<void(const std::string& message)>;

/// Formats and writes one message. The text is passed to the sink as formatted,
/// so a message that ends in "\n" reaches the sink with its newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace reef
