/*
 * Appends analytics records as JSON lines to a file in the writable directory. Each reporting call
 * builds a line through record, which stamps the session time and user level, and hands it to
 * write. The file is opened lazily by the first write, and rotated when the next record would take
 * it past the size limit. While it cannot be opened, records are dropped and each write tries
 * again.
 */
#include "reef/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "analytics/JsonLine.h"
#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace reef {

Analytics* Analytics::getInstance() {
    static Analytics instance;
    return &instance;
}

Analytics::~Analytics() {
    if (file_)
        std::fclose(file_);
}

std::string Analytics::keyHash(const std::string& appKey) {
    uint32_t hash = 2166136261u;  // 32-bit FNV-1a: short, and says nothing usable about the key
    for (unsigned char c : appKey) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Eight hex digits and the terminating null.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

void Analytics::start(const std::string& appKey, const std::string& channel) {
    write(record("start").add("channel", channel).add("key_hash", keyHash(appKey)));
}

void Analytics::update(float dt) {
    // The comparison also turns away NaN, which would otherwise stick in the sum for good.
    if (dt > 0)
        sessionTime_ += dt;
}

void Analytics::enterBackground() {
    write(record("background"));
}

void Analytics::enterForeground() {
    write(record("foreground"));
}

void Analytics::event(const std::string& id) {
    write(record("event").add("id", id));
}

void Analytics::event(const std::string& id, const std::string& label) {
    write(record("event").add("id", id).add("label", label));
}

void Analytics::setUserLevel(const std::string& level) {
    userLevel_ = level;
}

void Analytics::startLevel(const std::string& level) {
    write(record("level_start").add("level", level));
}

void Analytics::finishLevel(const std::string& level) {
    write(record("level_finish").add("level", level));
}

void Analytics::failLevel(const std::string& level) {
    write(record("level_fail").add("level", level));
}

void Analytics::buy(const std::string& item, int amount, double price) {
    write(record("buy").add("item", item).add("amount", amount).add("price", price));
}

void Analytics::bonus(double coins, int source) {
    write(record("bonus").add("coins", coins).add("source", source));
}

// Returns to the state before the first write: the next record reopens the file, and a new open
// failure is logged again.
void Analytics::reset() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    openFailureLogged_ = false;
    userLevel_.clear();
    sessionTime_ = 0;
}

JsonLine Analytics::record(const char* kind) const {
    JsonLine line;
    // Rounded to milliseconds: 1.23456 becomes 1.235.
    line.add("t", std::round(sessionTime_ * 1000) / 1000).add("kind", kind);
    if (!userLevel_.empty())
        line.add("user_level", userLevel_);
    return line;
}

namespace {

/// Opens `path` for appending, private to its owner, never through a symbolic link; null with
/// `why` set when it cannot or the path is not a regular file of this user.
std::FILE* openPrivately(const std::string& path, long& size, std::string& why) {
    // The mode 0600 applies only when this call creates the file; an existing one keeps its
    // permissions.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why =
            errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // Checks the descriptor and not the path, so the answer is about the very file that was
    // opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        why = "it is not a file of this user";
        ::close(fd);
        return nullptr;
    }
    size = static_cast<long>(info.st_size);
    // On success the stream owns fd and fclose closes both; on failure fd must be closed here.
    std::FILE* file = ::fdopen(fd, "ab");
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

bool Analytics::openFile() {
    if (file_)
        return true;
    path_ = FileUtils::getInstance()->getWritablePath() + "/analytics.jsonl";
    // This text remains when fdopen fails, since openPrivately sets no reason there.
    std::string why = "cannot open it";
    file_ = openPrivately(path_, fileBytes_, why);
    if (!file_ && !openFailureLogged_) {
        log("Analytics: cannot open %s (%s); records are dropped until it can be opened",
            path_.c_str(), why.c_str());
        openFailureLogged_ = true;
    }
    return file_ != nullptr;
}

// Needs an open file_. It leaves file_ null, so the caller must call openFile again, which also
// refreshes fileBytes_. If the rename fails, that reopens the same file and records go on being
// appended to it.
void Analytics::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    // One older file is kept beside it; the one before that is dropped.
    std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0)
        log("Analytics: cannot rotate %s (%s)", path_.c_str(), std::strerror(errno));
}

void Analytics::write(const JsonLine& line) {
    if (!openFile())
        return;
    std::string text = line.str() + "\n";
    // An empty file is never rotated, so a record larger than the limit is still written, alone.
    if (fileBytes_ > 0 && fileBytes_ + static_cast<long>(text.size()) > kMaxFileBytes) {
        rotate();
        if (!openFile())
            return;
    }
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);  // a record must survive the process being killed right after
    fileBytes_ += static_cast<long>(text.size());
}

}  // namespace reef
