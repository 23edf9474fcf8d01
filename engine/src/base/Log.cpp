#include "reef/base/Log.h"

#include "reef/base/Utf8.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace reef {
namespace {

/// The current sink: a levelled one, or a plain one (kept as given so that setLogSink hands
/// back exactly what it was given), or neither for standard error.
struct Sinks {
    LogSink plain;
    LevelledLogSink levelled;
};

Sinks& sinks() {
    static Sinks current;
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

bool isAscii(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

/// Whether the only conversions of `format` are %d and %%: the lines the battle logs on
/// every hit, written without the general formatter.
bool isSimpleFormat(const char* format) {
    for (const char* at = format; *at; ++at) {
        if (*at != '%')
            continue;
        ++at;
        if (*at != 'd' && *at != '%')
            return false;
    }
    return true;
}

/// `format` (simple, as above) with its arguments, as vsnprintf writes it.
std::string formatSimply(const char* format, va_list args) {
    std::string line;
    for (const char* at = format; *at; ++at) {
        if (*at != '%') {
            line += *at;
            continue;
        }
        ++at;
        if (*at == '%') {
            line += '%';
            continue;
        }
        char digits[16];
        auto written = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
        line.append(digits, written.ptr);
    }
    return line;
}

std::string formatLine(const char* format, va_list args) {
    if (isSimpleFormat(format)) {
        std::string line = formatSimply(format, args);
        return isAscii(line.data(), line.size()) ? line : escapeInvalidUtf8(line);
    }
    // Most lines are short: formatted once into the stack, measured and written again only
    // when longer (the battle logs a line on every hit).
    char local[256];
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(local, sizeof local, format, args);
    std::string message;
    if (length > 0 && static_cast<size_t>(length) < sizeof local) {
        message.assign(local, static_cast<size_t>(length));
    } else if (length > 0) {
        message.resize(static_cast<size_t>(length));
        std::vsnprintf(message.data(), message.size() + 1, format, again);
    }
    va_end(again);
    return isAscii(message.data(), message.size()) ? message : escapeInvalidUtf8(message);
}

void write(LogLevel level, const std::string& message) {
    Sinks& current = sinks();
    if (current.levelled) {
        current.levelled(level, message);
        return;
    }
    if (current.plain) {
        current.plain(message);
        return;
    }
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n')
        std::fputc('\n', stderr);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Debug, formatLine(format, args));
    va_end(args);
}

void logNotice(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Notice, formatLine(format, args));
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Warning, formatLine(format, args));
    va_end(args);
}

LogSink setLogSink(LogSink newSink) {
    Sinks previous = std::exchange(sinks(), Sinks{std::move(newSink), {}});
    if (previous.plain || !previous.levelled)
        return previous.plain;
    return [levelled = std::move(previous.levelled)](const std::string& message) {
        levelled(LogLevel::Debug, message);
    };
}

LevelledLogSink setLevelledLogSink(LevelledLogSink newSink) {
    Sinks previous = std::exchange(sinks(), Sinks{{}, std::move(newSink)});
    if (previous.levelled || !previous.plain)
        return previous.levelled;
    return [plain = std::move(previous.plain)](LogLevel, const std::string& message) {
        plain(message);
    };
}

}  // namespace reef
