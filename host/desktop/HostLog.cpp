/*
 * Takes over the engine's log sink and sends each line to a size-bounded file and, by level, to
 * standard error. Lines pass through write(), which holds them in memory until openFile() gives
 * them a file or dropKept() gives up on one. One mutex guards the file, its byte count and the
 * kept text; it is not recursive, so nothing may log through the engine while holding it.
 */
#include "HostLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "StartupPause.h"
#include "reef/base/Environment.h"
#include "reef/platform/CommandLine.h"

namespace {

constexpr long long kMaxBound = 1LL << 30;

// Ends a message with exactly one added newline where it has none; an empty message becomes a
// blank line.
std::string asLine(const std::string& message) {
    if (!message.empty() && message.back() == '\n')
        return message;
    return message + "\n";
}

/// Opens the log file with mode 0600 when it makes it: the player's data folder is private,
/// and so are the files in it.
std::FILE* openPrivateFile(const std::string& path, bool append) {
    int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

HostLog::HostLog() {
    // The sink captures this object's address, so the object must stay where it is until the
    // destructor puts the previous sink back.
    previous_ = reef::setLevelledLogSink(
        [this](reef::LogLevel level, const std::string& message) { write(level, message); });
    readSettings();
}

HostLog::~HostLog() {
    // The sink goes back before the file closes, so that no later message reaches write() with a
    // closed file.
    reef::setLevelledLogSink(std::move(previous_));
    if (file_)
        std::fclose(file_);
}

// Read once the sink is in place, so that a bad value is told as a warning.
void HostLog::readSettings() {
    std::string level = reef::environmentVariable("FISHING_LOG");
    // Set before the warning below, which already passes through write() and reads it.
    verbose_ = level == "debug";
    if (!level.empty() && level != "debug" && level != "warning")
        reef::logWarning(
            "fishing: FISHING_LOG wants 'debug' or 'warning', not '%s'; showing warnings only",
            level.c_str());
    std::string bound = reef::environmentVariable("FISHING_LOG_MAX_BYTES");
    if (bound.empty())
        return;
    if (auto bytes = reef::CommandLine::readWholeNumber(bound, 1, kMaxBound)) {
        maxBytes_ = *bytes;
        return;
    }
    reef::logWarning(
        "fishing: FISHING_LOG_MAX_BYTES wants a number of bytes from 1 to %lld, not '%s'; "
        "keeping the log under %lld bytes",
        kMaxBound, bound.c_str(), kDefaultMaxBytes);
}

void HostLog::setVerbose(bool verbose) {
    std::lock_guard<std::mutex> hold(mutex_);
    // Can only switch verbose on: passing false leaves a FISHING_LOG=debug setting in force.
    verbose_ = verbose_ || verbose;
}

void HostLog::openFile(const std::string& folder) {
    std::string failure;
    {
        // The lock ends with this block. The failure is logged after it, because that line comes
        // back through write(), which takes the same mutex.
        std::lock_guard<std::mutex> hold(mutex_);
        path_ = folder + "/" + kFileName;
        file_ = openPrivateFile(path_, true);
        if (file_) {
            std::setvbuf(file_, nullptr, _IOLBF, 0);
            std::error_code error;
            // The file is opened for appending, so what earlier runs left counts towards the
            // bound. With 1000000 bytes there, the default bound of 1048576 and 60000 kept bytes,
            // writing the kept text rotates first.
            auto size = std::filesystem::file_size(path_, error);
            fileBytes_ = error ? 0 : static_cast<long long>(size);
            writeToFile(kept_);
        } else {
            failure = std::strerror(errno);
        }
        keeping_ = false;
        kept_.clear();
    }
    if (!failure.empty())
        reef::log("fishing: cannot write the debug log %s (%s); it is not kept", path_.c_str(),
                  failure.c_str());
}

void HostLog::dropKept() {
    std::lock_guard<std::mutex> hold(mutex_);
    keeping_ = false;
    kept_.clear();
}

void HostLog::write(reef::LogLevel level, const std::string& message) {
    std::string line = asLine(message);
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // A line that no longer fits the kept text is dropped, while a later, shorter one may
        // still be kept.
        if (file_)
            writeToFile(line);
        else if (keeping_ && static_cast<long long>(kept_.size() + line.size()) <= maxBytes_)
            kept_ += line;
        if (verbose_ || level != reef::LogLevel::Debug) {
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
        }
    }
    // Called after the lock is released, so a line logged from inside this call could take the
    // mutex again.
    StartupPause::atLogLine(message);
}

void HostLog::writeToFile(const std::string& text) {
    if (text.empty())
        return;
    // A line longer than the bound keeps its start.
    std::string cut;
    // One byte is left for the newline: with a bound of 100, a text of 150 bytes becomes its first
    // 99 and a newline.
    if (static_cast<long long>(text.size()) > maxBytes_)
        cut = text.substr(0, static_cast<size_t>(maxBytes_ - 1)) + "\n";
    const std::string& written = cut.empty() ? text : cut;
    auto size = static_cast<long long>(written.size());
    // Rotates before the write, so a file started here never passes the bound. An empty file is
    // not rotated, which would replace the backup with nothing.
    if (fileBytes_ > 0 && fileBytes_ + size > maxBytes_)
        rotate();
    // rotate() leaves file_ null when the new file cannot be opened; from then on lines go to the
    // terminal only.
    if (!file_)
        return;
    std::fputs(written.c_str(), file_);
    fileBytes_ += size;
}

// The full file becomes the one backup (replacing the older one) and a new file starts; where
// it cannot be moved, it starts again empty, so the bound holds either way.
void HostLog::rotate() {
    std::fclose(file_);
    std::error_code error;
    std::filesystem::rename(path_, path_ + ".1", error);
    // Opened with truncation: after a successful rename this makes a new file, after a failed one
    // it empties the old.
    file_ = openPrivateFile(path_, false);
    if (file_)
        std::setvbuf(file_, nullptr, _IOLBF, 0);
    fileBytes_ = 0;
}
