// Arbitrary bytes as the player's settings file. The store must open it without crashing and
// either use it, keeping every value another reader of the same bytes finds with a sound
// checksum, or copy it into memory leaving its bytes alone (a file it may not write), or move
// it aside byte for byte and start empty. A file it uses or starts afresh must then store
// values that survive a flush and a reopen. Seeds come from make_settings_seeds (scripts/fuzz
// runs it).
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "reef/base/Log.h"
#include "reef/storage/SettingsStore.h"
#include "storage/SettingsChecksum.h"

namespace {
namespace fs = std::filesystem;
using fuzz_support::check;
using reef::SettingsStore;

/// Keys whose values are compared between the store and the other reader.
constexpr size_t kComparedKeys = 8;

/// A value as another program reading the same file finds it.
struct Entry {
    std::string key;
    bool found = false;
    std::string text;
};

/// Up to kComparedKeys keys of the file's settings table, each looked up the way the store
/// looks keys up, on a connection that never writes. Nothing when the file cannot be read.
std::vector<Entry> readAsAnotherProgram(const fs::path& file) {
    std::vector<Entry> entries;
    sqlite3* db = nullptr;
    std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* scan = nullptr;
        sqlite3_stmt* lookup = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM settings", -1, &scan, nullptr);
        // A file from before checksums has no checksum column: every value counts.
        bool checked = sqlite3_prepare_v2(db, "SELECT value, checksum FROM settings WHERE key = ?1",
                                          -1, &lookup, nullptr) == SQLITE_OK;
        if (!checked) {
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &lookup,
                               nullptr);
        }
        while (scan && lookup && entries.size() < kComparedKeys &&
               sqlite3_step(scan) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            // The store's keys are C strings: keys it cannot be asked for are left out.
            if (!key || !*key ||
                std::string_view(key).size() !=
                    static_cast<size_t>(sqlite3_column_bytes(scan, 0))) {
                continue;
            }
            Entry entry;
            entry.key = key;
            sqlite3_bind_text(lookup, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(lookup) == SQLITE_ROW &&
                sqlite3_column_type(lookup, 0) != SQLITE_NULL &&
                (!checked ||
                 sqlite3_column_int64(lookup, 1) == reef::settingsChecksum(key, lookup, 0))) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
                entry.found = true;
                entry.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(lookup, 0)));
            }
            sqlite3_reset(lookup);
            entries.push_back(std::move(entry));
        }
        sqlite3_finalize(scan);
        sqlite3_finalize(lookup);
    }
    sqlite3_close(db);
    return entries;
}

/// The files moved aside in `folder` (not their -wal and -shm companions).
std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("settings.sqlite.bad-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

/// The values one run writes; they vary with the input so that files differ.
struct Written {
    bool flag;
    int score;
    float volume;
    double ratio;
    std::string day;
};

void write(SettingsStore* store, const Written& values) {
    store->setBoolForKey("umJinru", values.flag);
    store->setIntegerForKey("m_score", values.score);
    store->setFloatForKey("volume", values.volume);
    store->setDoubleForKey("ratio", values.ratio);
    store->setStringForKey("day", values.day);
    store->removeKey("pre_time");
}

void checkHolds(SettingsStore* store, const Written& values) {
    check(store->getBoolForKey("umJinru", !values.flag) == values.flag, "a bool reads back");
    check(store->getIntegerForKey("m_score") == values.score, "an int reads back");
    check(store->getFloatForKey("volume") == values.volume, "a float reads back");
    check(store->getDoubleForKey("ratio") == values.ratio, "a double reads back");
    check(store->getStringForKey("day") == values.day, "a string reads back");
    check(!store->hasKey("pre_time"), "a removed key stays removed");
}

/// Whether the store's log of this input says SQLite ran out of memory.
bool& ranOutOfMemory() {
    static bool said = false;
    return said;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path& scratch = []() -> const fs::path& {
        reef::setLogSink([](const std::string& line) {
            if (line.find("out of memory") != std::string::npos)
                ranOutOfMemory() = true;
        });
        const fs::path& folder = fuzz_support::scratchFolder("settings");
        setenv("REEF_DATA_DIR", (folder / "data").c_str(), 1);
        return folder;
    }();
    const fs::path dataFolder = scratch / "data";
    const fs::path original = scratch / "original";

    std::string_view input(reinterpret_cast<const char*>(data), size);
    ranOutOfMemory() = false;
    fs::remove_all(dataFolder);
    fs::create_directories(dataFolder);
    fuzz_support::writeFile(dataFolder / "settings.sqlite", input);
    fuzz_support::writeFile(original, input);
    std::vector<Entry> expected = readAsAnotherProgram(original);

    SettingsStore* store = SettingsStore::getInstance();
    std::vector<fs::path> moved = movedAside(dataFolder);
    if (store->isReadOnlyCopy()) {
        check(moved.empty(), "a file read into memory stays where it is");
        store->setIntegerForKey("m_score", 1);
        SettingsStore::resetInstance();
        check(fuzz_support::readFile(dataFolder / "settings.sqlite") == input,
              "a file read into memory keeps its bytes");
        return 0;
    }
    if (!store->isPersistent() && ranOutOfMemory()) {
        // SQLite gave up on the file for want of resources (a corrupt length can ask it for
        // more memory than it will allocate): the file is left exactly as it was, and the
        // game plays in memory. A real shortage must never move a healthy profile aside.
        check(moved.empty(), "a file the store cannot read stays where it is");
        SettingsStore::resetInstance();
        check(fuzz_support::readFile(dataFolder / "settings.sqlite") == input,
              "a file the store cannot read keeps its bytes");
        return 0;
    }
    check(store->isPersistent(), "the store keeps a file in a writable folder");
    check(moved.size() <= 1, "a file is moved aside at most once");
    if (!moved.empty()) {
        check(fuzz_support::readFile(moved[0]) == input, "the moved-aside file keeps its bytes");
    } else {
        for (const Entry& entry : expected) {
            check(store->hasKey(entry.key.c_str()) == entry.found, "a file used keeps its keys");
            if (entry.found) {
                check(store->getStringForKey(entry.key.c_str()) == entry.text,
                      "a file used keeps its values");
            }
        }
    }

    store->getIntegerForKey("m_score");
    store->getDoubleForKey("ratio");
    store->getStringForKey("day");
    Written values{size % 2 == 1, static_cast<int>(size) - 1000, static_cast<float>(size) / 7,
                   static_cast<double>(size) / 3, "day-" + std::to_string(size)};
    write(store, values);
    checkHolds(store, values);
    store->flush();

    SettingsStore::resetInstance();
    store = SettingsStore::getInstance();
    check(store->isPersistent(), "the store reopens its file");
    check(movedAside(dataFolder).size() == moved.size(), "the store reopens its own file");
    checkHolds(store, values);
    SettingsStore::resetInstance();
    return 0;
}
