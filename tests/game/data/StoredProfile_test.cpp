// Profiles the game did not write itself: the layout from before checksums and
// hand-edited values. What play can give is kept; anything else is refused with a
// warning and takes its default.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "Data/StageInfo.h"
#include "DataTest.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"

namespace {

const char* kThreeCannons =
    "id,multiply_power,unlock_cost,MAX_PROCTECT,MIN_PROTECT,cannon_model\n"
    "1,10,0,100,50,c1.ccbi\n"
    "2,20,200,200,60,c2.ccbi\n"
    "3,50,1000,400,80,c3.ccbi\n";

// Three stages: the stored stage must be 1 to 3.
const char* kThreeStages =
    "id,fishid,boss1id,boss_spawntimer,quest1id,quest1num,quest2id,quest2num,stage_bg,"
    "stage_name,stage_icon\n"
    "1,f1,,,f1,5,f1,5,1,一,f1\n"
    "2,f1,,,f1,5,f1,5,1,二,f1\n"
    "3,f1,,,f1,5,f1,5,1,三,f1\n";

class StoredProfileTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        loadTable(CannonInfo::kTableName, kThreeCannons);
        loadTable(StageInfo::kTableName, kThreeStages);
        setNetTime(beijingTime(kSomeDay, 12));
    }

    /// Writes a profile in the layout before checksums (no checksum column, user_version 1)
    /// holding one setting, `value` being an SQL literal.
    void writeOldProfile(const std::string& key, const std::string& value) {
        folder->closeStores();
        std::string path = reef::FileUtils::getInstance()->getWritablePath() + "/settings.sqlite";
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        std::string sql =
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
            "INSERT INTO settings VALUES ('" +
            key + "', " + value +
            ");"
            "PRAGMA application_id = 1181307752; PRAGMA user_version = 1;";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

struct StoredCase {
    const char* key;
    const char* stored;  // SQL literal
    std::function<int(GameData*)> read;
    int expected;
    bool refused;  // a warning names the key
};

TEST_F(StoredProfileTest, AnOldLayoutProfileKeepsOnlyValuesInRange) {
    auto coins = [](GameData* d) { return d->getScore(); };
    auto stage = [](GameData* d) { return d->getCurretStageId(); };
    auto level = [](GameData* d) { return d->getLevel(); };
    auto exp = [](GameData* d) { return d->getExp(); };
    auto quest1 = [](GameData* d) { return d->getQuest1Number(); };
    auto hourly = [](GameData* d) { return d->getHourRewardsIndex(); };
    auto checkIn = [](GameData* d) { return d->getCheckIndex(); };
    const StoredCase cases[] = {
        {"m_score", "2000000000", coins, 2000000000, false},
        {"m_score", "1234", coins, 1234, false},
        {"m_score", "-1", coins, 400, false},  // the new player's marker
        {"m_score", "-5", coins, 400, true},
        // Read as 64 bits: the purse keeps its largest value, not the low 32 bits.
        {"m_score", "9999999999", coins, INT_MAX, true},
        {"m_score", "'lots'", coins, 400, true},
        {"m_score", "1500.0", coins, 1500, false},
        {"m_score", "1500.5", coins, 400, true},
        {"curretStageId", "3", stage, 3, false},
        {"curretStageId", "0", stage, 1, true},
        {"curretStageId", "-1", stage, 1, true},
        {"curretStageId", "4", stage, 1, true},
        {"curretStageId", "1000", stage, 1, true},
        {"curretStageId", "2147483647", stage, 1, true},
        {"curretStageId", "4294967298", stage, 1, true},  // 2 in its low 32 bits
        {"level", "7", level, 7, false},
        {"level", "0", level, 1, true},
        {"level", "21474837", level, 1, true},
        {"exp", "250", exp, 250, false},
        {"exp", "-3", exp, 0, true},
        {"exp", "2147483647", exp, 0, true},
        {"quest1Number", "4", quest1, 4, false},
        {"quest1Number", "-2", quest1, 0, true},
        {"hour_rewards_index", "12", hourly, -1, true},
        // The first start of a day advances the check-in from what was stored.
        {"checkIndex", "3", checkIn, 4, false},
        {"checkIndex", "9", checkIn, 0, true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        writeOldProfile(c.key, c.stored);
        GameData::resetSharedGameData();
        testing_support::LogCapture log;
        EXPECT_EQ(c.read(profile()), c.expected);
        EXPECT_EQ(log.contains(std::string("stored ") + c.key), c.refused);
    }
}

TEST_F(StoredProfileTest, ARefusedCannonIndexFallsBackToTheCannonList) {
    writeOldProfile("cannonInfoIndex", "4294967297");  // 1 in its low 32 bits
    testing_support::LogCapture log;
    EXPECT_EQ(profile()->getCannonInfoIndex(), 0);
    EXPECT_TRUE(log.contains("stored cannonInfoIndex"));
}

TEST_F(StoredProfileTest, TheHighestLevelGainsNoMoreAndNeverOverflows) {
    writeOldProfile("level", "1000000");
    GameData* data = profile();
    ASSERT_EQ(data->getLevel(), 1000000);
    data->addExp(INT_MAX);
    data->addExp(INT_MAX);  // experience stops at its ceiling rather than wrapping
    EXPECT_GT(data->getExp(), 0);
    data->updateLevel();
    EXPECT_EQ(data->getLevel(), 1000000);
    int stored = data->getExp();
    EXPECT_EQ(restart()->getExp(), stored);
}

TEST_F(StoredProfileTest, WithoutAStageTableAnyPositiveStageIsKept) {
    Table::resetSharedTable();
    writeOldProfile("curretStageId", "12");
    EXPECT_EQ(profile()->getCurretStageId(), 12);
}

}  // namespace
