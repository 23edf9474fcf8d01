#include "reef/base/Log.h"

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
