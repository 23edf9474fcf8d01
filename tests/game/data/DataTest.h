// The fixture of the game data tests: a private data folder, an empty table
// store and no profile before each test; a Java host whose network time the test
// sets; tables written into the data folder or the shipped ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/jni/JavaBridge.h"
#include "reef/storage/SettingsStore.h"

/// A network time in seconds since 1970 for a UTC+8 clock time on `day` (days since 1970).
inline int64_t beijingTime(int64_t day, int hour, int minute = 0, int second = 0) {
    return day * 86400 + (hour - 8) * 3600 + minute * 60 + second;
}

/// A day far from 1970, so every rule sees a realistic hour count.
inline constexpr int64_t kSomeDay = 20000;

class DataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::make_unique<testing_support::DataFolder>();
        reef::FileUtils::getInstance()->setDefaultResourceRoot(folder->path());
        reef::FileUtils::getInstance()->setSearchPaths({""});
        Table::resetSharedTable();
        GameData::resetSharedGameData();
        reef::JavaBridge::setStaticStringMethodHandler(
            [this](const std::string&, const std::string& method) -> std::optional<std::string> {
                if (method == "getNetTime")
                    return netTimeAnswer;
                return std::nullopt;
            });
    }

    void TearDown() override {
        reef::JavaBridge::setStaticStringMethodHandler(nullptr);
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        folder.reset();
        EngineTest::TearDown();
    }

    void setNetTime(int64_t seconds) { netTimeAnswer = std::to_string(seconds); }

    /// Writes a table into the data folder and loads it.
    void loadTable(const std::string& name, const std::string& contents) {
        folder->writeFile(name, contents);
        Table::getSharedTable()->loadTable(name);
    }

    /// Loads the four balance tables the game ships.
    void loadShippedTables() {
        reef::FileUtils::getInstance()->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
        reef::FileUtils::getInstance()->setSearchPaths({"config"});
        Table::getSharedTable()->loadGameTables();
    }

    GameData* profile() { return GameData::getSharedGameData(); }

    /// The profile as the next start of the game reads it back from the store.
    GameData* restart() {
        GameData::resetSharedGameData();
        folder->closeStores();
        return GameData::getSharedGameData();
    }

    reef::SettingsStore* store() { return reef::SettingsStore::getInstance(); }

    std::unique_ptr<testing_support::DataFolder> folder;
    std::string netTimeAnswer;
};
