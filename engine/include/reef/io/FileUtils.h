// Finds the game's files and reads them.
//
// Assets are found by name through an ordered list of search paths. A relative
// search path lives under the default resource root; "" is the root itself. The
// list starts as just the root, and the game appends its asset folders after it.
// The player's own files live in a separate writable folder.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace reef {

class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder that relative search paths live under (default: the working directory). A
    /// relative `dir` is taken against the working directory now, once (with a log line): the
    /// paths found under it are absolute, so reading a found path again, or from another
    /// working directory, reads the same file.
    void setDefaultResourceRoot(const std::string& dir);
    const std::string& getDefaultResourceRoot() const { return resourceRoot_; }

    /// Replaces the search paths; they are tried in the order given ("" = the root itself).
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Appends one search path after the others (ignored if it is already in the list).
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Changes whenever the root or the search paths do: a cache of what names were found
    /// as keeps it and starts afresh when it differs.
    uint64_t getLookupVersion() const { return lookupVersion_; }

    /// An existing absolute path as is; else the first search path holding the name; else "".
    std::string fullPathForFilename(const std::string& name) const;
    /// Whether `path` names an existing file, absolute or found through the search paths.
    bool isFileExist(const std::string& path) const;

    /// The bytes of a file found by name (empty, with a log line, when missing or unreadable).
    std::vector<uint8_t> getFileData(const std::string& name) const;
    /// The same bytes as text.
    std::string getStringFromFile(const std::string& name) const;

    /// The player's data folder, created on demand: the application's data folder variable
    /// when set, else $XDG_DATA_HOME/<data folder>, else ~/.local/share/<data folder> (see
    /// AppIdentity). Ends without a slash.
    std::string getWritablePath() const;

    /// Back to the defaults: the working directory as root, the root as the only search path.
    void reset();

private:
    FileUtils();

    std::string resolveSearchPath(const std::string& path) const;
    /// The root or the search paths changed: names are looked for again.
    void forgetFoundPaths();

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    /// Names already found, with their paths; dropped whenever the root or the paths change.
    mutable std::unordered_map<std::string, std::string> foundPaths_;
    uint64_t lookupVersion_ = 0;
};

}  // namespace reef
