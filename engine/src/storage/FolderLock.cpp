/*
 * Holds an exclusive lock on a file in a folder for the object's lifetime, without waiting: the
 * constructor settles the state and reason, and the destructor lets go.
 */
#include "reef/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace reef {

FolderLock::FolderLock(const std::string& folder, const std::string& fileName)
    : path_(folder + "/" + fileName) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)  // a read-only folder may still hold the lock file of a running copy
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Saved at once, because the later calls may overwrite errno.
    int error = errno;
    state_ = error == EWOULDBLOCK ? State::InUse : State::Unavailable;
    reason_ = std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    // Closing the descriptor releases the lock; the file itself stays.
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace reef
