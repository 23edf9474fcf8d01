#include "reef/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace reef {

namespace {

/// Opens the lock file without following a symbolic link; a read-only folder may still hold
/// the lock file of a running copy.
int openLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != ELOOP)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& fileName)
    : path_(folder + "/" + fileName) {
    // The folder itself is locked as well as the file: deleting the lock file while a copy
    // plays, and so making a new one for a second copy to lock, cannot let that copy in.
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    fd_ = openLockFile(path_);
    if (fd_ < 0) {
        reason_ =
            errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
        release();
        return;
    }
    for (int fd : {folderFd_, fd_}) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            state_ = error == EWOULDBLOCK ? State::InUse : State::Unavailable;
            reason_ = std::strerror(error);
            release();
            return;
        }
    }
    state_ = State::Held;
}

void FolderLock::release() {
    for (int* fd : {&fd_, &folderFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

FolderLock::~FolderLock() {
    release();
}

}  // namespace reef
