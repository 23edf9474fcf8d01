// Arbitrary bytes as the player's settings file: the store must open them, moving a file it
// cannot use aside, and then read and write without crashing. A settings.sqlite written by the
// test suite makes a good seed (build/default/test-scratch/*/settings.sqlite).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "reef/base/Log.h"
#include "reef/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

const fs::path& dataFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("fishing-settings-fuzz-" + std::to_string(getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static bool prepared = [] {
        reef::setLogSink([](const std::string&) {});
        setenv("FISHING_DATA_DIR", dataFolder().c_str(), 1);
        return true;
    }();

    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder());
    std::ofstream(dataFolder() / "settings.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    store->getIntegerForKey("m_score");
    store->getStringForKey("day");
    store->hasKey("umJinru");
    store->setIntegerForKey("m_score", 100);
    store->setStringForKey("day", "2024-06-01");
    store->removeKey("umJinru");
    store->flush();
    reef::SettingsStore::resetInstance();
    return 0;
}
