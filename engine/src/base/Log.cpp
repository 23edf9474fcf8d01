#include "reef/base/Log.h"

#include "reef/base/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace reef {
namespace {

LogSink& sink() {
    static LogSink current;
    return current;
}

/// `text` with every byte that is not part of well-formed UTF-8 written as \xHH, so that a
/// log line quoting a damaged file stays valid text.
std::string escapeInvalidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = utf8::sequenceLength(text, at);
        if (length > 0) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[at]));
        out += escaped;
        ++at;
    }
    return out;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string message;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    message = escapeInvalidUtf8(message);

    if (sink()) {
        sink()(message);
        return;
    }
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n')
        std::fputc('\n', stderr);
}

LogSink setLogSink(LogSink newSink) {
    return std::exchange(sink(), std::move(newSink));
}

}  // namespace reef
