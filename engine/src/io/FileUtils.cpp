#include "reef/io/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "io/PrivateFolder.h"
#include "reef/base/AppIdentity.h"
#include "reef/base/Environment.h"
#include "reef/base/Log.h"

namespace reef {
namespace fs = std::filesystem;

namespace {

// With an error_code, a path that cannot be examined counts as no file instead of throwing.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The size check keeps the root folder "/" whole, while "res//" becomes "res".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string workingDirectory() {
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? "." : current.string();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    resourceRoot_ = workingDirectory();
    // The empty entry stands for the resource root itself, see resolveSearchPath.
    searchPaths_ = {""};
    forgetFoundPaths();
}

// Has to run after a change of root or search paths, because the cache is keyed by name alone and
// would go on giving paths from the old setup.
void FileUtils::forgetFoundPaths() {
    foundPaths_.clear();
    ++lookupVersion_;
}

void FileUtils::setDefaultResourceRoot(const std::string& dir) {
    std::string root = withoutTrailingSlash(dir);
    // A relative root would give relative found paths, which the next lookup (a table read by
    // the path found for it, say) takes against the root once more and misses.
    if (!root.empty() && fs::path(root).is_relative()) {
        std::string absolute =
            withoutTrailingSlash((fs::path(workingDirectory()) / root).lexically_normal().string());
        if (absolute != resourceRoot_)
            log("FileUtils: the resource root %s is relative; it is %s", root.c_str(),
                absolute.c_str());
        root = absolute;
    }
    resourceRoot_ = root;
    forgetFoundPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Needed here as well as in addSearchPath, which is not reached when the new list is empty.
    // The default "" entry is gone too, so a list that should still cover the root must name it.
    forgetFoundPaths();
    for (const auto& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string cleaned = withoutTrailingSlash(path);
    // Compared after trimming, so "res/" and "res" are one entry and the first keeps its place.
    // Order is priority: the lookup stops at the first hit.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), cleaned) == searchPaths_.end()) {
        searchPaths_.push_back(cleaned);
        forgetFoundPaths();
    }
}

std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (path.empty())
        return resourceRoot_;
    if (fs::path(path).is_absolute())
        return path;
    // With the root "/game", "res" becomes "/game/res".
    return (fs::path(resourceRoot_) / path).string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return "";
    if (fs::path(name).is_absolute())
        return isRegularFile(name) ? name : "";
    // Screens and effects ask for the same few files many times a second: the path found last
    // time costs one look instead of one per search path, while it still holds the file.
    auto cached = foundPaths_.find(name);
    if (cached != foundPaths_.end()) {
        if (isRegularFile(cached->second))
            return cached->second;
        // The file has gone, so the full search below runs again. Misses are not stored, which
        // lets a file created later be found.
        foundPaths_.erase(cached);
    }
    for (const auto& searchPath : searchPaths_) {
        fs::path candidate = fs::path(resolveSearchPath(searchPath)) / name;
        if (isRegularFile(candidate))
            return foundPaths_[name] = candidate.lexically_normal().string();
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: \"%s\" is in none of the search paths; using no data", name.c_str());
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("FileUtils: cannot read %s (%s); using no data", path.c_str(), std::strerror(errno));
        return {};
    }
    // The two iterators select the vector's range constructor, as they cannot become bytes
    // themselves. An empty file gives the same result as a missing one.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getFileData(name);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    const AppIdentity& identity = appIdentity();
    std::string dir = environmentVariable(identity.dataFolderVariable.c_str());
    if (dir.empty()) {
        std::string dataHome = withoutTrailingSlash(environmentVariable("XDG_DATA_HOME"));
        if (dataHome.empty()) {
            std::string home = environmentVariable("HOME");
            dataHome = (home.empty() ? workingDirectory() : home) + "/.local/share";
        }
        dir = dataHome + "/" + identity.dataFolder;
    }
    dir = withoutTrailingSlash(dir);
    std::error_code error;
    // A folder made here is the player's private data: only its owner may enter it. One made
    // before, by an older game or by hand, is made private too.
    if (fs::create_directories(dir, error))
        fs::permissions(dir, fs::perms::owner_all, error);
    else if (!error)
        makeDataFolderPrivate(dir);
    if (error) {
        log("FileUtils: cannot create the data folder %s (%s)", dir.c_str(),
            error.message().c_str());
    }
    return dir;
}

}  // namespace reef
