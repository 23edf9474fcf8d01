// The balance simulator's pieces against the battle's rules, and the balance goals of the
// shipped tables played by it.
#include <gtest/gtest.h>

#include <cmath>

#include "BalanceTables.h"
#include "BattleSim.h"
#include "CatchOdds.h"
#include "FishPath.h"
#include "HitBox.h"
#include "Report.h"
#include "TestSupport.h"

namespace balancesim {
namespace {

const reef::Size kWindow{1024, 576};

TEST(HitBox, OverlapsByCornersOfEitherBox) {
    struct Case {
        HitBox a, b;
        bool overlaps;
    };
    const Case cases[] = {
        {{{0, 0}, 10, 10, 0}, {{8, 0}, 10, 10, 0}, true},
        {{{0, 0}, 10, 10, 0}, {{11, 0}, 10, 10, 0}, false},
        {{{0, 0}, 10, 10, 0}, {{10, 0}, 10, 10, 0}, true},  // edges touch
        // A long thin box across a square: no corner of either inside the other.
        {{{0, 0}, 100, 4, 0}, {{0, 0}, 20, 20, M_PI / 4}, true},  // the square's corners reach
        {{{0, 0}, 130, 90, 0}, {{60, 40}, 20, 20, 0}, true},
        {{{0, 0}, 130, 90, M_PI / 2}, {{60, 40}, 20, 20, 0}, false},  // the net turned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.overlaps(c.b), c.overlaps) << c.b.centre.x << "," << c.b.centre.y;
        EXPECT_EQ(c.b.overlaps(c.a), c.overlaps);
    }
}

TEST(FishPath, ATwoPointLineIsStraightAndItsMirrorRunsBack) {
    std::vector<reef::Point> line = {{-100, 100}, {1124, 200}};  // y from the top
    FishPath drawn(line, kWindow, false, 4.0f);
    FishPath mirrored(line, kWindow, true, 4.0f);
    EXPECT_DOUBLE_EQ(drawn.duration(), 4.0);
    EXPECT_NEAR(drawn.start().x, -100, 1e-3);
    EXPECT_NEAR(drawn.start().y, 476, 1e-3);
    reef::Point middle = drawn.pointAt(2.0);
    EXPECT_NEAR(middle.x, 512, 1e-2);
    EXPECT_NEAR(middle.y, 426, 1e-2);
    EXPECT_NEAR(mirrored.start().x, 1124, 1e-3);
    EXPECT_NEAR(mirrored.pointAt(4.0).x, -100, 1e-3);
    EXPECT_NEAR(std::cos(mirrored.headingAt(1.0)), -std::cos(drawn.headingAt(1.0)), 1e-6);
}

TEST(CatchOdds, ArmorThenRollsThenTheMeanMultiplier) {
    FishInfo fish;
    fish.armor = 3;
    fish.rate = 250;
    fish.gold_min = 4;
    fish.gold_max = 6;
    fish.instantkill = 100;
    EXPECT_DOUBLE_EQ(expectedHits(fish.armor, fish.rate), 7);
    EXPECT_DOUBLE_EQ(returnPerCoin(fish, 5, false), 5.0 / 7);
    EXPECT_DOUBLE_EQ(returnPerCoin(fish, 5, true), 5.0 / 4);
    EXPECT_DOUBLE_EQ(returnPerCoin(fish, 100, false), 6.0 / 100);  // caught at once, unmultiplied
}

class ShippedBalance : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store logs the rows past each table's end, where the record lists stop.
        testing_support::LogCapture quiet;
        tables = BalanceTables::load(FISHING_BINARY_DIR "/assets", kWindow);
        ASSERT_GE(tables.stages.size(), 10u);
        ASSERT_GE(tables.cannons.size(), 8u);
    }
    BalanceTables tables;
};

// The median of 20 seeds reaches ten minutes when 11 of them do, and misses it when 10 do not,
// so the seeds are played until one or the other is known.
TEST_F(ShippedBalance, ANewPlayersCoinsLastTenMinutesInTheMedianOfTwentySeeds) {
    const double tenMinutes = 600;
    int lasted = 0, broke = 0;
    for (uint32_t seed = 1; seed <= 20 && lasted < 11 && broke < 10; ++seed) {
        BattleSim battle(tables, 0, 0, 0, 400, seed);  // the fresh profile, 3 taps a second
        bool wentBroke = battle.run(tenMinutes, true).secondsUntilBroke >= 0;
        (wentBroke ? broke : lasted) += 1;
    }
    EXPECT_GE(lasted, 11) << broke << " of the seeds went broke within ten minutes";
}

// Coins returned per coin spent over 45 seconds of every stage, two seeds each.
double everyStage(const BalanceTables& tables, size_t cannon, int64_t coins, Recovery recovery) {
    return playEveryStage(tables, cannon, coins, recovery, 45, 2).returnPerCoin();
}

TEST_F(ShippedBalance, AFullPurseLosesSlowlyAndTheHelpsPayBack) {
    const int64_t rich = int64_t(1) << 40;
    for (size_t cannon : {size_t(0), size_t(3)}) {  // the small and the large net
        SCOPED_TRACE("cannon " + std::to_string(cannon + 1));
        const CannonInfo& info = tables.cannons[cannon];
        ASSERT_LE(info.multiply_power, 20);  // these get the low-coin protection
        int threshold = info.multiply_power == 1 ? info.MIN_PROTECT : info.MAX_PROCTECT;
        double full = everyStage(tables, cannon, rich, Recovery::AsPlayed);
        EXPECT_GT(full, 0.6);
        EXPECT_LT(full, 1.0);
        EXPECT_GT(everyStage(tables, cannon, threshold - 1, Recovery::AsPlayed), full);
    }
    size_t strong = tables.cannons.size() - 1;
    ASSERT_GE(tables.cannons[strong].multiply_power, 20);  // it gets the coin recovery
    EXPECT_GT(everyStage(tables, strong, rich, Recovery::On),
              everyStage(tables, strong, rich, Recovery::Off));
}

}  // namespace
}  // namespace balancesim
