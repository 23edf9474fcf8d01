// An advisory lock on a data folder, held for as long as the object lives, so
// that a second copy of a program never uses the same profile at the same time
// (and so never counts a first-launch event or a coin twice). The kernel drops
// the lock when the process ends, however it ends. Both the folder and a lock
// file in it are locked, so deleting the file under a running copy lets no
// second copy in; the file (mode 0600) is never opened through a symbolic link.
#pragma once

#include <string>

namespace reef {

class FolderLock {
public:
    enum class State {
        Held,         ///< this process holds the folder
        InUse,        ///< another process holds it
        Unavailable,  ///< no lock file could be opened (a read-only folder, a symbolic link)
    };

    /// Tries once, without waiting, to lock `<folder>/<fileName>`.
    explicit FolderLock(const std::string& folder, const std::string& fileName = ".lock");
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    /// Why the lock is unavailable (the system's word for it).
    const std::string& reason() const { return reason_; }

private:
    void release();

    std::string path_;
    std::string reason_;
    int fd_ = -1;
    int folderFd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace reef
