// A private player data folder for one test: FISHING_DATA_DIR points at a fresh
// scratch folder, and the file search paths, the settings store and the analytics
// file start from scratch, before and after.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class DataFolder {
public:
    explicit DataFolder(const std::string& name = "data");
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return path_; }
    /// Writes `contents` to `name` inside the folder, byte for byte.
    void writeFile(const std::string& name, const std::string& contents) const;
    /// Closes the settings store and the analytics file, as a restart of the process does.
    void closeStores() const;
    /// The lines of analytics.jsonl so far (none when the file does not exist).
    std::vector<std::string> analyticsLines() const;

private:
    std::string path_;
    std::optional<std::string> previousDataDir_;
};

}  // namespace testing_support
