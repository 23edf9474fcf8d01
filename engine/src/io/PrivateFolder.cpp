#include "io/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "reef/base/Log.h"

namespace reef {
namespace {

constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

/// Whether the game makes a file of this name in its data folder. Other files are the
/// player's own business: a folder named by the environment may hold anything.
bool isGameFileName(std::string_view name) {
    return name.starts_with("settings.sqlite") || name.starts_with("analytics.jsonl") ||
           name == ".lock" || name.ends_with(".log") || name.ends_with(".log.1");
}

/// Takes others' access away from one regular file of this user in the folder, never
/// following a symbolic link. Whether it changed the file.
bool makeFilePrivate(int folder, const char* name) {
    int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // A file its owner made read-only is left as it is, like such a folder.
    bool changed = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                   (info.st_mode & S_IWUSR) != 0 && (info.st_mode & kOthersAccess) != 0 &&
                   ::fchmod(fd, info.st_mode & 07777 & ~kOthersAccess) == 0;
    ::close(fd);
    return changed;
}

/// How many of the game's files in the folder were made private.
int makeGameFilesPrivate(int folder) {
    int listing = ::dup(folder);
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return 0;
    }
    int changed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (isGameFileName(entry->d_name) && makeFilePrivate(folder, entry->d_name))
            ++changed;
    }
    ::closedir(entries);
    return changed;
}

}  // namespace

void makeDataFolderPrivate(const std::string& path) {
    int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat info {};
    // A folder its owner made read-only is played read-only and never touched.
    if (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid() || !(info.st_mode & S_IWUSR)) {
        ::close(folder);
        return;
    }
    const mode_t was = info.st_mode & 07777;
    const bool folderChanged =
        (was & kOthersAccess) != 0 && ::fchmod(folder, was & ~kOthersAccess) == 0;
    const int files = makeGameFilesPrivate(folder);
    ::close(folder);
    // Without the folder's path: the same run on another folder logs the same lines.
    if (folderChanged) {
        logNotice(
            "FileUtils: the data folder was open to other users (mode %04o); it is now "
            "private to you (%04o), and %d of the game's files in it (0600)",
            static_cast<unsigned>(was), static_cast<unsigned>(was & ~kOthersAccess), files);
    } else if (files > 0) {
        logNotice(
            "FileUtils: the game's files in the data folder were open to other users; %d "
            "of them are now private to you (0600)",
            files);
    }
}

}  // namespace reef
