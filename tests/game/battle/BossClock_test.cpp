#include "Ui/Battle/BossClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Runs the clock for `seconds` ticks and records what each tick brought, as "w5 b10 c8".
class BossClockTest : public testing::Test {
protected:
    std::string run(const std::vector<int>& timers, int seconds) {
        std::string events;
        BossClock::Events handlers{
            .warnBoss = [&] { events += " w" + std::to_string(clock.getBossTicks()); },
            .spawnBoss =
                [&] {
                    events += " b" + std::to_string(clock.getBossTicks());
                    clock.bossArrived();
                },
            .spawnCannonFish =
                [&] {
                    events += " c" + std::to_string(clock.getBossTicks());
                    clock.cannonFishArrived();
                },
        };
        for (int i = 0; i < seconds; ++i) {
            // Pin the offset of every new cycle so the test reads like the rules.
            if (clock.getBossTicks() == 0)
                clock.setCannonFishOffset(offset);
            clock.tick(timers, handlers);
        }
        return events.empty() ? events : events.substr(1);
    }

    BossClock clock;
    int offset = 0;
};

TEST_F(BossClockTest, WarnsFiveSecondsAheadAndBringsTheCannonFishBeforeTheBoss) {
    offset = 4;
    // T 20: warning at 15, cannon fish at 20 + 4 - 10 = 14, boss at 20 restarts the cycle.
    EXPECT_EQ(run({20, 20}, 20), "c14 w15 b20");
    EXPECT_EQ(clock.getBossTicks(), 0);
}

TEST_F(BossClockTest, ALateCannonFishRestartsTheCycle) {
    offset = 15;
    EXPECT_EQ(run({20, 20}, 25), "w15 b20 c25");
    EXPECT_EQ(clock.getBossTicks(), 0);
}

TEST_F(BossClockTest, WithOffsetTenTheBossRestartsTheCycleFirstSoNoCannonFishComes) {
    offset = 10;
    EXPECT_EQ(run({20, 20}, 20), "w15 b20");
    EXPECT_EQ(clock.getBossTicks(), 0);
}

TEST_F(BossClockTest, ATimerOfFiveOrLessNeverWarns) {
    offset = 12;
    EXPECT_EQ(run({5, 5}, 7), "b5 c7");
}

TEST_F(BossClockTest, ACannonFishMomentAtZeroOrBelowIsNeverReached) {
    offset = 0;
    // 8 + 0 - 10 = -2: the clock starts at 1, so this cycle has no cannon fish before its boss.
    EXPECT_EQ(run({8, 8}, 7), "w3");
    EXPECT_EQ(clock.getBossTicks(), 7);
}

TEST_F(BossClockTest, CyclesGoThroughTheSlotsOrTheirAlternatives) {
    offset = 4;
    const std::vector<int> timers{10, 20, 30, 40};  // slots 0 and 1, alternatives 2 and 3
    std::vector<int> bosses;
    BossClock::Events handlers{.warnBoss = {},
                               .spawnBoss =
                                   [&] {
                                       bosses.push_back(clock.getBossIndex());
                                       clock.bossArrived();
                                   },
                               .spawnCannonFish = [&] { clock.cannonFishArrived(); }};
    for (int i = 0; i < 400; ++i)
        clock.tick(timers, handlers);
    ASSERT_GE(bosses.size(), 6u);
    EXPECT_EQ(bosses[0], 0);
    for (size_t i = 1; i < bosses.size(); ++i) {
        int slot = bosses[i] % 2;
        EXPECT_EQ(slot, static_cast<int>(i % 2)) << "slots take turns";
    }
}

TEST_F(BossClockTest, AStageWithoutTimersHasNoCycle) {
    EXPECT_EQ(run({}, 100), "");
    EXPECT_EQ(clock.getBossTicks(), 0);
}

}  // namespace
