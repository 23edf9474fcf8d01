/*
 * Redirects the player data to a test's own folder for the lifetime of one object. The constructor
 * remembers the old FISHING_DATA_DIR, sets the new one and resets the shared services; the
 * destructor resets them again and puts the old value back. The variable and the services belong
 * to the whole process, so two overlapping objects would disturb each other.
 */
#include "DataFolder.h"

#include <cstdlib>
#include <fstream>

#include "TestSupport.h"
#include "reef/analytics/Analytics.h"
#include "reef/io/FileUtils.h"
#include "reef/storage/SettingsStore.h"

namespace testing_support {
namespace {

void resetServices() {
    reef::SettingsStore::resetInstance();
    reef::Analytics::getInstance()->reset();
    reef::FileUtils::getInstance()->reset();
}

}  // namespace

DataFolder::DataFolder(const std::string& name) : path_(scratchDirectory(name)) {
    // An unset variable leaves the optional empty, which the destructor tells apart from one set
    // to an empty string.
    if (const char* previous = std::getenv("FISHING_DATA_DIR"))
        previousDataDir_ = previous;
    setenv("FISHING_DATA_DIR", path_.c_str(), 1);
    resetServices();
}

DataFolder::~DataFolder() {
    // Resetting first lets go of this test's stores while the variable still names its folder.
    resetServices();
    if (previousDataDir_) {
        setenv("FISHING_DATA_DIR", previousDataDir_->c_str(), 1);
    } else {
        unsetenv("FISHING_DATA_DIR");
    }
}

void DataFolder::writeFile(const std::string& name, const std::string& contents) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << contents;
}

void DataFolder::closeStores() const {
    reef::SettingsStore::resetInstance();
    reef::Analytics::getInstance()->reset();
}

std::vector<std::string> DataFolder::analyticsLines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_ + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace testing_support
