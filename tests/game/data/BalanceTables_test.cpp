// The shipped balance tables: complete, consistent with each other, and fair.
#include <gtest/gtest.h>

#include <set>

#include "Data/CannonInfo.h"
#include "Data/StageInfo.h"
#include "DataTest.h"

namespace {

const reef::Size kWideWindow{1024, 576};

class BalanceTablesTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        loadShippedTables();
    }

    Table* table() { return Table::getSharedTable(); }

    /// Stages 1, 2, ... up to the first without an icon, as the title screen counts them.
    int stageCount() {
        int count = 0;
        while (!table()
                    ->readString(StageInfo::kTableName, std::to_string(count + 1), "stage_icon")
                    .empty()) {
            ++count;
        }
        return count;
    }
};

TEST_F(BalanceTablesTest, TheCannonLadderClimbs) {
    auto cannons = CannonInfo::readCannonList();
    ASSERT_GE(cannons.size(), 8u);
    EXPECT_EQ(cannons[0].multiply_power, 1);
    EXPECT_EQ(cannons[0].unlock_cost, 0);
    for (size_t i = 1; i < cannons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(cannons[i].multiply_power, cannons[i - 1].multiply_power);
        EXPECT_GT(cannons[i].unlock_cost, cannons[i - 1].unlock_cost);
        EXPECT_GE(cannons[i].MAX_PROCTECT, cannons[i - 1].MAX_PROCTECT);
        EXPECT_FALSE(cannons[i].cannon_model.empty());
    }
    // A new player's 400 coins buy the second cannon.
    EXPECT_LE(cannons[1].unlock_cost, 400);
}

TEST_F(BalanceTablesTest, EveryStageLoadsCompletely) {
    int stages = stageCount();
    ASSERT_GE(stages, 10);
    std::set<std::string> icons;
    for (int number = 1; number <= stages; ++number) {
        std::string row = std::to_string(number);
        SCOPED_TRACE("stage " + row);
        testing_support::LogCapture log;
        StageInfo stage = StageInfo::load(row, kWideWindow);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();

        ASSERT_FALSE(stage.bosses.empty());
        EXPECT_EQ(stage.bosses.size() % 2, 0u);  // every boss slot has its alternative
        ASSERT_EQ(stage.bossTimers.size(), stage.bosses.size());
        for (int timer : stage.bossTimers)
            EXPECT_GE(timer, 20);  // warning and cannon fish fit
        ASSERT_EQ(stage.cannonFishes.size(), 2u);
        EXPECT_GE(stage.normalFishes.size(), 6u);
        ASSERT_NE(stage.quest1Fish, nullptr);
        ASSERT_NE(stage.quest2Fish, nullptr);
        EXPECT_GT(stage.quest1Num, 0);
        EXPECT_GT(stage.quest2Num, 0);

        std::set<std::string> ids;
        for (const auto& fish : stage.getRecords()) {
            EXPECT_TRUE(ids.insert(fish->id).second) << fish->id << " is listed twice";
            EXPECT_FALSE(fish->model.empty()) << fish->id;
        }
        int background = table()->readInt(StageInfo::kTableName, row, "stage_bg");
        EXPECT_GE(background, 1);
        EXPECT_LE(background, 5);
        std::string icon = table()->readString(StageInfo::kTableName, row, "stage_icon");
        EXPECT_TRUE(ids.count(icon)) << icon;
        EXPECT_FALSE(table()->readString(StageInfo::kTableName, row, "stage_name").empty());
        icons.insert(icon);
    }
    EXPECT_EQ(icons.size(), static_cast<size_t>(stages));  // every card shows its own fish
}

TEST_F(BalanceTablesTest, EverySpawnLineCrossesTheScreen) {
    for (int number = 1; number <= stageCount(); ++number) {
        StageInfo stage = StageInfo::load(std::to_string(number), kWideWindow);
        for (const auto& fish : stage.getRecords()) {
            SCOPED_TRACE(fish->id);
            ASSERT_FALSE(fish->spawnLines.empty());
            EXPECT_GT(fish->speed, 0);
            EXPECT_GE(fish->spawn_num, 1);
            for (const auto& line : fish->spawnLines) {
                ASSERT_GE(line.size(), 2u);
                EXPECT_LT(line.front().x, 0);
                EXPECT_GT(line.back().x, kWideWindow.width);
                for (const auto& point : line) {
                    EXPECT_GT(point.y, 0);
                    EXPECT_LT(point.y, kWideWindow.height);
                }
            }
        }
    }
}

// What one net hit on a fish of the kind pays back per coin of the bullet: the mean coins of a
// catch over the hits that catch takes (armor first, then rolls). A group caught together
// counts four in five of it.
double returnPerHit(const FishInfo& fish) {
    double meanCoins = (fish.gold_min + fish.gold_max) / 2.0;
    double caughtTogether =
        fish.chain_effect == 3 || fish.chain_effect == 4 ? fish.spawn_num * 0.8 : 1.0;
    return meanCoins * caughtTogether / (fish.armor + 1000.0 / fish.rate);
}

// A net covers three to five fish in a busy sea, so one hit pays back a fifth to a quarter of
// its bullet and a whole net most of it; the balance simulator (tools/balancesim) checks the
// whole battles.
TEST_F(BalanceTablesTest, EveryKindPaysBackItsShareOfANet) {
    const int strongestPower = CannonInfo::readCannonList().back().multiply_power;
    for (int number = 1; number <= stageCount(); ++number) {
        StageInfo stage = StageInfo::load(std::to_string(number), kWideWindow);
        std::vector<FishInfo*> kinds = stage.normalFishes;
        kinds.insert(kinds.end(), stage.bosses.begin(), stage.bosses.end());
        for (const FishInfo* fish : kinds) {
            SCOPED_TRACE(fish->id);
            ASSERT_GT(fish->rate, 0);
            ASSERT_LE(fish->rate, 1000);
            EXPECT_LE(fish->gold_min, fish->gold_max);
            // A fish caught at once pays its coins unmultiplied: never let a cannon do that.
            EXPECT_GT(fish->instantkill, strongestPower);
            double paid = returnPerHit(*fish);
            EXPECT_GE(paid, 0.15);
            EXPECT_LE(paid, 0.33);
        }
        for (const FishInfo* fish : stage.cannonFishes)
            EXPECT_GE(returnPerHit(*fish), 0.4);
    }
}

}  // namespace
