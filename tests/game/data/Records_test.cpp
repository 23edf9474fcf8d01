/*
 * Feeds small CSV tables to the record readers and compares the parsed cannons, fish kinds and
 * stages with the text they came from. The fixtures build on each other: the fish tests first
 * install a line table, because a fish row names its spawn lines by key, and the stage tests add
 * fish and stage tables on top, because a stage row names its fish by id. Each test then reads
 * records back and looks at order, defaults and rejected values. Where a warning matters, a log
 * capture is opened just before the read, so what SetUp logged stays out of it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Data/CannonInfo.h"
#include "Data/FishInfo.h"
#include "Data/StageInfo.h"
#include "DataTest.h"

namespace {

// The expected spawn point in ReadsEveryColumnOfItsRow is this window's far corner, so the two
// must change together.
const reef::Size kWindow{1024, 768};

// Row k holds values derived from k, so a shifted row shows up at once: cannons[2] is id 3 and
// must cost 3 * 100 = 300. Protection limits are the same in each row.
std::string cannonRows(int count) {
    std::string text = "id,multiply_power,unlock_cost,MAX_PROCTECT,MIN_PROTECT,cannon_model\n";
    for (int k = 1; k <= count; ++k) {
        text += std::to_string(k) + "," + std::to_string(k * 10) + "," + std::to_string(k * 100) +
                ",300,50,Fish_dapao" + std::to_string(k) + ".ccbi\n";
    }
    return text;
}

const char* kFishHeader =
    "id,model,voice,armor,rate,gold_min,gold_max,speed,back_spawn,formation_type,chain_effect,"
    "spawn_line,spawn_value,spawn_num,spawn_limit,instantkill,skill_point\n";

// The values must stay in the column order of kFishHeader. Only the formation, chain and line
// columns vary; the fixed ones include armor 2, rate 150 and speed 4.5.
std::string fishRow(const std::string& id, int formation = 0, int chain = 0,
                    const std::string& lines = "l1") {
    return id + ",yu_" + id + ".ccbi,voice," + "2,150,3,5,4.5,0," + std::to_string(formation) +
           "," + std::to_string(chain) + "," + lines + ",10,4,12,99999,1\n";
}

using CannonListTest = DataTest;

TEST_F(CannonListTest, ReadsRowsInOrderUntilTheFirstMissingOne) {
    loadTable(CannonInfo::kTableName, cannonRows(8));
    auto cannons = CannonInfo::readCannonList();
    ASSERT_EQ(cannons.size(), 8u);
    EXPECT_EQ(cannons[0].multiply_power, 10);
    EXPECT_EQ(cannons[7].multiply_power, 80);
    EXPECT_EQ(cannons[2].unlock_cost, 300);
    EXPECT_EQ(cannons[2].MAX_PROCTECT, 300);
    EXPECT_EQ(cannons[2].MIN_PROTECT, 50);
    EXPECT_EQ(cannons[2].cannon_model, "Fish_dapao3.ccbi");
}

TEST_F(CannonListTest, AGapEndsTheList) {
    std::string rows = cannonRows(8);
    // Searching with the leading line feed matches the id column only. Adding 1 keeps row 5's line
    // feed, and the erased length takes in row 6's own, so row 7 follows row 5 directly. Ids 7 and
    // 8 are still in the table, yet the list ends at 5.
    size_t row6 = rows.find("\n6,") + 1;
    rows.erase(row6, rows.find('\n', row6) - row6 + 1);
    loadTable(CannonInfo::kTableName, rows);
    EXPECT_EQ(CannonInfo::readCannonList().size(), 5u);
}

TEST_F(CannonListTest, AMissingTableGivesNoCannons) {
    EXPECT_TRUE(CannonInfo::readCannonList().empty());
}

class FishInfoTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The file has to exist before loadLineTable reads it. The key "short" has a single point
        // on purpose, which is too few to make a line.
        folder->writeFile(Table::kLineTableName,
                          "l1,350&150,1684&900\nl2,350&525,1017&525,1684&525\nshort,350&150\n");
        Table::getSharedTable()->loadLineTable();
    }
};

TEST_F(FishInfoTest, ReadsEveryColumnOfItsRow) {
    loadTable(FishInfo::kTableName,
              std::string(kFishHeader) +
                  "shark,yu_shark.ccbi,voice_large,3,26,30,40,6.5,1,1,4,l2&l1,4,1,2,500,6\n");
    FishInfo fish = FishInfo::read("shark", kWindow);
    EXPECT_EQ(fish.id, "shark");
    EXPECT_EQ(fish.model, "yu_shark.ccbi");
    EXPECT_EQ(fish.voice, "voice_large");
    EXPECT_EQ(fish.armor, 3);
    EXPECT_EQ(fish.rate, 26);
    EXPECT_EQ(fish.gold_min, 30);
    EXPECT_EQ(fish.gold_max, 40);
    EXPECT_FLOAT_EQ(fish.speed, 6.5f);
    EXPECT_TRUE(fish.back_spawn);
    EXPECT_EQ(fish.formation_type, 1);
    EXPECT_EQ(fish.chain_effect, 4);
    EXPECT_EQ(fish.spawn_value, 4);
    EXPECT_EQ(fish.spawn_num, 1);
    EXPECT_EQ(fish.spawn_limit, 2);
    EXPECT_EQ(fish.instantkill, 500);
    ASSERT_EQ(fish.spawnLines.size(), 2u);
    EXPECT_EQ(fish.spawnLines[0].size(), 3u);  // "spawn_line" order: l2 first
    // The second listed line is l1, whose last table point is 1684&900. It arrives as 1024, 768,
    // so points are converted from table coordinates to the window passed to read.
    EXPECT_EQ(fish.spawnLines[1][1], reef::Point(1024, 768));
}

TEST_F(FishInfoTest, KeepsOnlyKnownFormationsAndSpecialKinds) {
    struct Case {
        int formation;
        int chain;
        int expectedFormation;
        int expectedChain;
    };
    // Formations 0, 1 and 2 pass through and 3, 7 and -1 become 0. Chain kinds 1, 3 and 4 pass
    // through and 2 and 5 become 0. The two columns are judged separately: {-1, 4} loses its
    // formation but keeps its chain.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 3, 2, 3}, {7, 2, 0, 0}, {-1, 4, 0, 4}, {3, 5, 0, 0},
    };
    std::string rows = kFishHeader;
    for (size_t i = 0; i < std::size(cases); ++i) {
        rows += fishRow("f" + std::to_string(i), cases[i].formation, cases[i].chain);
    }
    loadTable(FishInfo::kTableName, rows);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        FishInfo fish = FishInfo::read("f" + std::to_string(i), kWindow);
        EXPECT_EQ(fish.formation_type, cases[i].expectedFormation);
        EXPECT_EQ(fish.chain_effect, cases[i].expectedChain);
    }
}

TEST_F(FishInfoTest, SkipsSpawnLinesTheLineTableLacksOrCannotDraw) {
    // The line table's final line feed makes a row with the empty key: "&&" must not find it.
    loadTable(FishInfo::kTableName,
              std::string(kFishHeader) + fishRow("f", 0, 0, "l9&l1&&l1 &short&"));
    testing_support::LogCapture log;
    // Of the six pieces only the plain "l1" survives. "l9" is not in the table, two pieces are
    // empty, "l1 " keeps its trailing space and so matches no key, and "short" has one point. Only
    // the last of these is expected to leave the warning below.
    EXPECT_EQ(FishInfo::read("f", kWindow).spawnLines.size(), 1u);
    EXPECT_TRUE(log.contains("spawn line short has fewer than two points"));
}

// The numeric columns fall back to -1, but formation_type ends at 0 because -1 is not a known
// formation. Note that back_spawn comes out true for a missing row.
TEST_F(FishInfoTest, AMissingRowTakesTheTableDefaults) {
    loadTable(FishInfo::kTableName, kFishHeader);
    FishInfo fish = FishInfo::read("nobody", kWindow);
    EXPECT_EQ(fish.armor, -1);
    EXPECT_EQ(fish.rate, -1);
    EXPECT_FLOAT_EQ(fish.speed, -1.0f);
    EXPECT_TRUE(fish.back_spawn);
    EXPECT_EQ(fish.formation_type, 0);
    EXPECT_TRUE(fish.spawnLines.empty());
}

class StageInfoTest : public FishInfoTest {
protected:
    void SetUp() override {
        FishInfoTest::SetUp();
        std::string fishRows = kFishHeader;
        for (const char* id : {"a", "b", "c", "boss1", "boss2", "cannonfish", "fakecannonfish"}) {
            fishRows += fishRow(id);
        }
        loadTable(FishInfo::kTableName, fishRows);
        // Row 1 is well formed. Row 2 has empty ids, two bosses for one timer and one fish for
        // both quests. Row 3 has timers that do not fit.
        loadTable(StageInfo::kTableName,
                  "id,stage_name,stage_icon,stage_bg,fishid,boss1id,boss_spawntimer,quest1id,"
                  "quest1num,quest2id,quest2num\n"
                  "1,One,a,1,a&b&c,boss1&boss2,45&50,b,10,boss2,1\n"
                  "2,Two,a,1,a&&b&,boss1&boss2,45,a,5,a,3\n"
                  "3,Three,a,1,a,boss1&boss2,99999999999999&-99999999999999,a,1,a,1\n");
    }
};

TEST_F(StageInfoTest, FilesBossesOrdinaryKindsAndCannonFish) {
    StageInfo stage = StageInfo::load("1", kWindow);
    // Turns the pointers into ids in list order, so the comparisons below cover order as well as
    // membership.
    auto ids = [](const std::vector<FishInfo*>& list) {
        std::vector<std::string> out;
        for (FishInfo* fish : list)
            out.push_back(fish->id);
        return out;
    };
    EXPECT_EQ(ids(stage.bosses), (std::vector<std::string>{"boss1", "boss2"}));
    EXPECT_EQ(stage.bossTimers, (std::vector<int>{45, 50}));
    EXPECT_EQ(ids(stage.normalFishes), (std::vector<std::string>{"a", "b", "c"}));
    // Row 1 names neither of these kinds; the stage picks them up from the fish table by itself.
    EXPECT_EQ(ids(stage.cannonFishes), (std::vector<std::string>{"cannonfish", "fakecannonfish"}));
    ASSERT_NE(stage.quest1Fish, nullptr);
    // This compares pointers, not ids: a quest refers to the very record held in the stage's lists
    // rather than to a second copy. That is also why the record count below is 3 + 2 + 2 = 7, with
    // nothing added for the quests.
    EXPECT_EQ(stage.quest1Fish, stage.normalFishes[1]);
    EXPECT_EQ(stage.quest2Fish, stage.bosses[1]);
    EXPECT_EQ(stage.quest1Num, 10);
    EXPECT_EQ(stage.quest2Num, 1);
    EXPECT_EQ(stage.getRecords().size(), 7u);

    StageInfo moved = std::move(stage);
    EXPECT_EQ(moved.quest1Fish->id, "b");  // the records moved with their owner
}

TEST_F(StageInfoTest, SurvivesListsThatDoNotPairUp) {
    testing_support::LogCapture log;
    StageInfo stage = StageInfo::load("2", kWindow);
    EXPECT_TRUE(log.contains("Stage 2 lists 2 bosses but 1 boss timers"));
    // Bosses and timers are cut to the shorter list, so boss1 keeps timer 45 and boss2 is dropped
    // from the stage.
    ASSERT_EQ(stage.bosses.size(), 1u);
    EXPECT_EQ(stage.bosses[0]->id, "boss1");
    EXPECT_EQ(stage.bossTimers, (std::vector<int>{45}));
    ASSERT_EQ(stage.normalFishes.size(), 2u);  // a and b: no empty ids, no unpaired boss
    EXPECT_EQ(stage.normalFishes[1]->id, "b");
    // The same id for both missions: both missions count that kind.
    EXPECT_EQ(stage.quest1Fish, stage.normalFishes[0]);
    EXPECT_EQ(stage.quest2Fish, stage.normalFishes[0]);
}

TEST_F(StageInfoTest, BossTimersOutOfRangeRefuseTheirStageAtLoad) {
    // Row 3's timers (beyond the int range, and below 0) were refused when the table loaded.
    testing_support::LogCapture log;
    StageInfo stage = StageInfo::load("3", kWindow);
    EXPECT_TRUE(stage.bossTimers.empty());
    // The refused row is absent from the table, so loading stage 3 reports a failed lookup. Stage
    // 1 still loads below, which shows that one bad row does not take the table with it.
    EXPECT_TRUE(log.contains("readString not find table:stage.csv"));
    EXPECT_EQ(StageInfo::load("1", kWindow).bossTimers, (std::vector<int>{45, 50}));
}

}  // namespace
