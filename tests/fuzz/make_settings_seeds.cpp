// Writes the seed files of the settings store's fuzz target into a folder: a profile saved
// by the store itself, the same profile with small pages (every structure within a few
// hundred bytes, where mutations reach it), and the kinds of file the store must move aside.
// usage: make_settings_seeds FOLDER
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "FuzzSupport.h"
#include "reef/base/Log.h"
#include "reef/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

/// A profile as the game leaves it, saved and closed by the store.
std::string savedProfile(const fs::path& dataFolder) {
    setenv("REEF_DATA_DIR", dataFolder.c_str(), 1);
    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    store->setIntegerForKey("m_score", 12345);
    store->setIntegerForKey("exp", 780);
    store->setIntegerForKey("level", 7);
    store->setIntegerForKey("cannonInfoIndex", 3);
    store->setBoolForKey("isFirstBoss", true);
    store->setBoolForKey("isJisuUse", false);
    store->setFloatForKey("volume", 0.75f);
    store->setDoubleForKey("pre_time", 1717200000.5);
    store->setStringForKey("day", "2024-06-01");
    store->setStringForKey("名字", "渔夫");
    store->flush();
    reef::SettingsStore::resetInstance();
    return fuzz_support::readFile(dataFolder / "settings.sqlite");
}

/// Runs `sql` on a copy of `bytes` and gives the copy's bytes after.
std::string changed(const fs::path& work, const std::string& bytes, const char* sql) {
    fs::path file = work / "changed.sqlite";
    fuzz_support::writeFile(file, bytes);
    sqlite3* db = nullptr;
    char* error = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "make_settings_seeds: %s: %s\n", sql, error ? error : "");
        std::exit(1);
    }
    sqlite3_close(db);
    return fuzz_support::readFile(file);
}

std::string randomBytes(size_t count) {
    std::mt19937 random(20240601);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_settings_seeds FOLDER\n");
        return 2;
    }
    reef::setLogSink([](const std::string&) {});
    fs::path out = argv[1];
    fs::path work = out / ".work";
    fs::remove_all(work);
    fs::create_directories(work);

    std::string saved = savedProfile(work / "data");
    std::string compact =
        changed(work, saved, "PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM");
    std::string flipped = saved;
    flipped[flipped.size() - 100] ^= 0x5a;
    const std::pair<const char*, std::string> seeds[] = {
        {"saved", saved},
        {"compact", compact},
        {"empty", ""},
        {"header-only", saved.substr(0, 100)},
        {"first-page", saved.substr(0, 4096)},
        {"compact-truncated", compact.substr(0, compact.size() / 2)},
        {"flipped-byte", flipped},
        {"garbage", randomBytes(4096)},
        {"text", "m_score=400\nday=2024-06-01\n"},
        {"newer-layout", changed(work, compact, "PRAGMA user_version = 3")},
        {"foreign", changed(work, "", "CREATE TABLE notes (line TEXT)")},
    };
    for (const auto& [name, bytes] : seeds)
        fuzz_support::writeFile(out / (std::string("seed-") + name), bytes);
    fs::remove_all(work);
    return 0;
}
