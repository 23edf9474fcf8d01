// The balance tables are checked once, when they load: a row with a value outside
// its column's range is refused with one warning naming table, row and column,
// and the other rows load.
#include <gtest/gtest.h>

#include <string>

#include "Data/CannonInfo.h"
#include "Data/StageInfo.h"
#include "DataTest.h"
#include "TestSupport.h"

namespace {

const char* kRuleCannonHeader =
    "id,multiply_power,unlock_cost,MAX_PROCTECT,MIN_PROTECT,cannon_model\n";
const char* kRuleFishHeader =
    "id,model,voice,armor,rate,gold_min,gold_max,speed,back_spawn,formation_type,chain_effect,"
    "spawn_line,spawn_value,spawn_num,spawn_limit,instantkill\n";
// Sixteen cells to match the header. The bad fish rows below are this row under another key with
// one cell spoiled, so the warning can only be about that cell; two of the spawn_num rows also
// change formation_type, to 1 and 2.
const char* kRuleGoodFish = "good,m.ccbi,v,1,100,2,3,3.0,0,0,0,1,10,5,8,99999\n";
const char* kRuleStageHeader =
    "id,fishid,boss1id,boss_spawntimer,quest1id,quest1num,quest2id,quest2num,stage_bg,"
    "stage_name,stage_icon\n";
const char* kRuleGoodStage = "1,good,boss,40,good,5,good,5,1,一,good\n";

struct RuleCase {
    const char* table;
    const char* badRow;  // keyed "bad" (or "2" for stages), after one good row
    const char* column;
};

class TableRulesTest : public DataTest {};

TEST_F(TableRulesTest, ARowOutsideItsColumnsRangeIsRefusedAndTheRestLoads) {
    // Zero is refused for multiply_power and speed, yet unlock_cost takes 0, as the first cannon
    // in ARefusedCannonEndsTheListThere shows. An empty cell, a number too large for an int, nan
    // and inf are refused as well. In a list such as 40&0 one bad piece refuses the whole row.
    const RuleCase cases[] = {
        {"cannon_set.csv", "bad,-5,100,300,300,c.ccbi", "multiply_power"},
        {"cannon_set.csv", "bad,0,100,300,300,c.ccbi", "multiply_power"},
        {"cannon_set.csv", "bad,10,,300,300,c.ccbi", "unlock_cost"},
        {"cannon_set.csv", "bad,10,-1,300,300,c.ccbi", "unlock_cost"},
        {"cannon_set.csv", "bad,10,99999999999,300,300,c.ccbi", "unlock_cost"},
        {"cannon_set.csv", "bad,10,100,-300,300,c.ccbi", "MAX_PROCTECT"},
        {"fish.csv", "bad,m.ccbi,v,-1,100,2,3,3.0,0,0,0,1,10,5,8,99999", "armor"},
        {"fish.csv", "bad,m.ccbi,v,1,1001,2,3,3.0,0,0,0,1,10,5,8,99999", "rate"},
        {"fish.csv", "bad,m.ccbi,v,1,100,-2,3,3.0,0,0,0,1,10,5,8,99999", "gold_min"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,nan,0,0,0,1,10,5,8,99999", "speed"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,inf,0,0,0,1,10,5,8,99999", "speed"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,0,0,0,0,1,10,5,8,99999", "speed"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,-3,0,0,0,1,10,5,8,99999", "speed"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,,0,0,0,1,10,5,8,99999", "speed"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,3.0,0,0,0,1,-10,5,8,99999", "spawn_value"},
        // The cap on a group holds for line (1) and chain (2) groups too.
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,3.0,0,0,0,1,10,11,8,99999", "spawn_num"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,3.0,0,1,0,1,10,500,8,99999", "spawn_num"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,3.0,0,2,0,1,10,0,8,99999", "spawn_num"},
        {"fish.csv", "bad,m.ccbi,v,1,100,2,3,3.0,0,0,0,1,10,5,-8,99999", "spawn_limit"},
        {"stage.csv", "2,good,boss&boss,40&0,good,5,good,5,1,二,good", "boss_spawntimer"},
        {"stage.csv", "2,good,boss,-40,good,5,good,5,1,二,good", "boss_spawntimer"},
        {"stage.csv", "2,good,boss,never,good,5,good,5,1,二,good", "boss_spawntimer"},
        {"stage.csv", "2,good,boss,40,good,-5,good,5,1,二,good", "quest1num"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.badRow);
        // A name that is already loaded keeps its first table, so without the reset a later
        // fish.csv case would still look at the rows of the first one.
        Table::resetSharedTable();
        std::string table = c.table;
        std::string contents;
        if (table == "cannon_set.csv")
            contents =
                std::string(kRuleCannonHeader) + "good,10,100,300,300,c.ccbi\n" + c.badRow + "\n";
        else if (table == "fish.csv")
            contents = std::string(kRuleFishHeader) + kRuleGoodFish + c.badRow + "\n";
        else
            contents = std::string(kRuleStageHeader) + kRuleGoodStage + c.badRow + "\n";
        std::string badKey = table == "stage.csv" ? "2" : "bad";
        std::string goodKey = table == "stage.csv" ? "1" : "good";

        // Made per case and before the load, since the warning comes while the table loads and the
        // count must be for this case alone.
        testing_support::LogCapture log;
        loadTable(table, contents);
        // Expects, for example, "Table fish.csv: row bad refused: armor"; the text stops before
        // the value. A count of 1 rules out silence as well as a second warning. The log may be
        // empty when this fails, hence the check before front().
        EXPECT_EQ(log.count("Table " + table + ": row " + badKey + " refused: " + c.column), 1u)
            << (log.lines().empty() ? "" : log.lines().front());
        // The id cell holds the row's own key, so reading it back tells whether the row was kept.
        EXPECT_EQ(Table::getSharedTable()->readString(table, badKey, "id"), "");
        EXPECT_EQ(Table::getSharedTable()->readString(table, goodKey, "id"), goodKey);
    }
}

TEST_F(TableRulesTest, ShippedTablesLoadWhole) {
    testing_support::LogCapture log;
    reef::FileUtils::getInstance()->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
    reef::FileUtils::getInstance()->setSearchPaths({"config"});
    EXPECT_EQ(Table::getSharedTable()->loadGameTables(), "");
    // The message is built only on failure, and then the log holds at least one line, so front()
    // has a line to return.
    EXPECT_FALSE(log.contains("refused")) << log.lines().front();
    // Both tens follow the shipped tables; a stage or cannon added there needs a new number here.
    EXPECT_EQ(StageInfo::countStages(), 10);
    EXPECT_EQ(CannonInfo::readCannonList().size(), 10u);
}

// The last cell of row k is empty, and column c and row other do not exist: findInt gives no value
// for these three and -1 for the cell that says -1. readInt gives -1 for both cells of the row, so
// it cannot tell them apart.
TEST_F(TableRulesTest, FindIntTellsAStoredMinusOneFromAMissingCell) {
    loadTable("t.csv", "id,a,b\nk,-1,\n");
    Table* table = Table::getSharedTable();
    EXPECT_EQ(table->findInt("t.csv", "k", "a"), -1);
    EXPECT_EQ(table->findInt("t.csv", "k", "b"), std::nullopt);
    EXPECT_EQ(table->findInt("t.csv", "k", "c"), std::nullopt);
    EXPECT_EQ(table->findInt("t.csv", "other", "a"), std::nullopt);
    EXPECT_EQ(table->readInt("t.csv", "k", "a"), table->readInt("t.csv", "k", "b"));
}

TEST_F(TableRulesTest, ARefusedCannonEndsTheListThere) {
    testing_support::LogCapture log;
    loadTable(CannonInfo::kTableName, std::string(kRuleCannonHeader) +
                                          "1,1,0,300,300,a.ccbi\n2,-2,200,300,300,b.ccbi\n"
                                          "3,5,1000,300,300,c.ccbi\n");
    // Row 3 is within its ranges, yet the list holds one cannon: it stops at the first missing id,
    // 2, and does not step over the gap.
    EXPECT_EQ(CannonInfo::readCannonList().size(), 1u);
    EXPECT_TRUE(log.contains("row 2 refused: multiply_power \"-2\""));
}

}  // namespace
