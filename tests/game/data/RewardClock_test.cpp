/*
 * Pins down the timing rules for two kinds of reward: hourly claims, which belong to numbered
 * slots of the Beijing day, and the daily check-in, which advances when a reward day begins at
 * nine. The first tests call the RewardClock functions directly with hours and hour counts. The
 * rest drive a GameData profile through ClockTest, which sets the network time and then either
 * restarts the profile or resumes the live one. What the profile saved, such as the claimed slot
 * and its hour, is then weighed against the new time to keep, lapse or advance the reward.
 */
#include "Data/RewardClock.h"

#include <gtest/gtest.h>

#include "DataTest.h"

namespace {

// Whole hours since the Unix epoch, shifted to Beijing time, which is UTC+8. An unknown time of 0
// therefore gives 8, the value the tests below expect from getCheckHourNow in that state.
int64_t hourCount(int64_t netTime) {
    return netTime / 3600 + 8;
}

TEST(RewardClock, EveryHourBelongsToItsSlot) {
    // Indexed by hour from 0 to 23. Slots differ in length: slot 1 is the single hour 11, while
    // slot 11 runs from 3 up to nine. Slot 9 spans midnight, covering hours 23 and 0.
    const int slotOfHour[24] = {9, 10, 10, 11, 11, 11, 11, 11, 11, 0, 0, 1,
                                2, 2,  3,  3,  4,  4,  5,  6,  7,  7, 8, 9};
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(RewardClock::hourSlotOf(hour), slotOfHour[hour]) << hour;
    }
}

TEST(RewardClock, CoolTimeCountsDownToTheNextSlot) {
    struct Case {
        int claimed;
        int hour, minute, second;
        const char* text;
    };
    // The countdown runs to the start of the slot after the claimed one. Slot 3 ends at 16:00, so
    // 14:20:00 leaves 1:40:00. Slot 9 ends at 1:00 the next day, so 23:30:15 leaves 1:29:45 across
    // midnight. With no claim (-1) there is nothing to wait for and the text is zero.
    const Case cases[] = {
        {3, 14, 20, 0, "1:40:00"},  {3, 14, 20, 30, "1:39:30"}, {11, 5, 0, 0, "4:00:00"},
        {9, 23, 30, 15, "1:29:45"}, {9, 0, 59, 59, "0:00:01"},  {8, 22, 0, 0, "1:00:00"},
        {2, 12, 59, 59, "1:00:01"}, {10, 1, 0, 1, "1:59:59"},   {7, 20, 43, 57, "1:16:03"},
        {-1, 14, 0, 0, "0:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewardClock::coolTimeText(c.claimed, c.hour, c.minute, c.second), c.text)
            << c.claimed << " at " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(RewardClock, ARewardDayBeginsAtNine) {
    struct Case {
        int64_t earlier;
        int64_t now;
        bool newDay;
    };
    // The hour count at Beijing midnight, so day + 9 is nine o'clock and day + 24 + 8 is eight the
    // next morning.
    const int64_t day = hourCount(beijingTime(kSomeDay, 0));
    // What counts is whether a nine o'clock lies between the two times, not how many hours passed.
    // From day + 10 to day + 33 is only 23 hours but crosses nine; from day + 10 to day + 32 does
    // not.
    const Case cases[] = {
        {day + 10, day + 20, false},       // same day, after nine
        {day + 10, day + 24 + 9, true},    // next day at nine
        {day + 10, day + 24 + 8, false},   // 22 hours later, before nine
        {day + 8, day + 9, true},          // from before nine to nine
        {day + 8, day + 24 + 2, true},     // past nine overnight, less than 24 hours
        {day + 3, day + 24 + 2, true},     // 23 hours later, past nine
        {day + 24 + 10, day + 12, false},  // the time went backwards
        {0, 8, false},                     // the time is unknown
    };
    for (const auto& c : cases) {
        // The function takes the current hour first, while the cases list the earlier one first.
        EXPECT_EQ(RewardClock::isNewRewardDay(c.now, c.earlier), c.newDay)
            << c.earlier - day << " -> " << c.now - day;
    }
}

class ClockTest : public DataTest {
protected:
    /// The profile at network time `netTime`, as at a start or a return to the foreground.
    GameData* at(int64_t netTime) {
        setNetTime(netTime);
        GameData::getSharedGameData()->resetTime();
        return GameData::getSharedGameData();
    }
    GameData* restartAt(int64_t netTime) {
        setNetTime(netTime);
        return restart();
    }
};

TEST_F(ClockTest, DerivesTheBeijingClockFromNetworkTime) {
    int64_t netTime = kSomeDay * 86400 + 22 * 3600 + 13 * 60 + 20;  // 22:13:20 UTC
    GameData* data = restartAt(netTime);
    EXPECT_EQ(data->getNetTime(), netTime);
    // 22:13 UTC plus eight hours is 30:13, which wraps to 06:13 on the next Beijing day and falls
    // in slot 11.
    EXPECT_EQ(data->getTimeHour(), 6);
    EXPECT_EQ(data->getTimeMinute(), 13);
    EXPECT_EQ(data->getTimeSecond(), 20);
    EXPECT_EQ(data->getCurrentHourSlot(), 11);
    EXPECT_EQ(data->getCheckHourNow(), hourCount(netTime));
}

TEST_F(ClockTest, AnUnusableAnswerMeansTheTimeIsUnknown) {
    for (const char* answer : {"", "abc", "-5"}) {
        SCOPED_TRACE(answer);
        netTimeAnswer = answer;
        GameData* data = restart();
        EXPECT_EQ(data->getNetTime(), 0);
        // Time 0 still yields a clock reading, 8:00 in Beijing, so the hour alone cannot tell a
        // known time from an unknown one. The check-in index of -1 and isCool being false carry
        // that difference.
        EXPECT_EQ(data->getTimeHour(), 8);
        EXPECT_EQ(data->getTimeMinute(), 0);
        EXPECT_EQ(data->getCheckHourNow(), 8);
        EXPECT_EQ(data->getCurrentHourSlot(), 11);
        EXPECT_EQ(data->getCheckIndex(), -1);
        EXPECT_FALSE(data->isCool());
        // Ticking must not move an unknown time away from 0, or it would start to look like a real
        // one.
        data->updateTime();
        EXPECT_EQ(data->getNetTime(), 0);
        EXPECT_EQ(data->getTimeSecond(), 0);
    }
}

TEST_F(ClockTest, ATimeOutsideTheSaneYearsIsUnknownWithOneLogLine) {
    // Far-future times would wrap the profile's 32-bit hour counts.
    for (const char* answer :
         {"10000000000000", "99999999999999999999", "946684799", "4102444801", "5"}) {
        SCOPED_TRACE(answer);
        netTimeAnswer = answer;
        testing_support::LogCapture log;
        GameData* data = restart();
        EXPECT_EQ(data->getNetTime(), 0);
        EXPECT_EQ(data->getCheckHourNow(), 8);
        EXPECT_EQ(log.count("lies outside the years 2000 to 2100; the time is unknown"), 1u);
    }
    // Both ends of the range are accepted: midnight UTC at the start of 2000 and at the start of
    // 2100.
    for (const char* answer : {"946684800", "4102444800"}) {
        netTimeAnswer = answer;
        EXPECT_EQ(restart()->getNetTime(), std::stoll(answer)) << answer;
    }
}

TEST_F(ClockTest, LeadingDigitsAreTheTime) {
    EXPECT_EQ(restartAt(0)->getNetTime(), 0);
    // Reading stops at the first character that is not a digit, so the fraction and the suffix are
    // dropped rather than making the answer unusable.
    netTimeAnswer = "1700000000.25s";
    EXPECT_EQ(restart()->getNetTime(), 1700000000);
}

TEST_F(ClockTest, NoHostMeansTheTimeIsUnknown) {
    // The handler has to be gone before the profile is asked for, so that the request for the time
    // goes unanswered.
    reef::JavaBridge::setStaticStringMethodHandler(nullptr);
    EXPECT_EQ(profile()->getNetTime(), 0);
    EXPECT_EQ(profile()->getCheckIndex(), -1);
}

TEST_F(ClockTest, UpdateTimeTicksOneSecondAndRollsOver) {
    GameData* data = restartAt(beijingTime(kSomeDay, 23, 59, 58));
    int64_t start = data->getNetTime();
    data->updateTime();
    EXPECT_EQ(data->getTimeSecond(), 59);
    data->updateTime();
    EXPECT_EQ(data->getTimeHour(), 0);
    EXPECT_EQ(data->getTimeMinute(), 0);
    EXPECT_EQ(data->getTimeSecond(), 0);
    // Two ticks carry the clock over midnight, and the network time moves with it instead of
    // jumping by a day.
    EXPECT_EQ(data->getNetTime(), start + 2);
    for (int i = 0; i < 3600; ++i)
        data->updateTime();
    EXPECT_EQ(data->getTimeHour(), 1);
    EXPECT_EQ(data->getTimeMinute(), 0);
}

// With no earlier check-in stored, the first known time becomes the reference: day 0, unclaimed,
// with the current hour saved as the one to compare later days with.
TEST_F(ClockTest, CheckInStartsOnTheFirstKnownDay) {
    GameData* data = restartAt(beijingTime(kSomeDay, 12));
    EXPECT_EQ(data->getCheckIndex(), 0);
    EXPECT_FALSE(data->isGetCheckReward());
    EXPECT_EQ(data->getPreCheckHour(), data->getCheckHourNow());
    EXPECT_EQ(store()->getIntegerForKey("checkIndex"), 0);
}

TEST_F(ClockTest, CheckInDaysRollOverAtNine) {
    struct Case {
        const char* what;
        int64_t checkedInAt;
        int storedIndex;
        int64_t resumedAt;
        int expectedIndex;
    };
    const int64_t d = kSomeDay;
    // A rollover advances the index by one however long the absence: five days away turns 1 into
    // 2, not 6. Day 6 wraps to 0, and an index outside 0 to 6, such as 9, also ends at 0. When the
    // time went back or is unknown, the stored day stays.
    const Case cases[] = {
        {"same day", beijingTime(d, 10), 2, beijingTime(d, 20), 2},
        {"next day at nine", beijingTime(d, 10), 2, beijingTime(d + 1, 9), 3},
        {"next day before nine", beijingTime(d, 10), 2, beijingTime(d + 1, 8, 59), 2},
        {"before and after nine", beijingTime(d, 8), 2, beijingTime(d, 9, 30), 3},
        {"overnight past nine", beijingTime(d, 8), 2, beijingTime(d + 1, 2), 3},
        {"the seventh day wraps", beijingTime(d, 10), 6, beijingTime(d + 1, 10), 0},
        {"a bad stored day", beijingTime(d, 10), 9, beijingTime(d + 1, 10), 0},
        {"many days pass", beijingTime(d, 10), 1, beijingTime(d + 5, 10), 2},
        {"time went back", beijingTime(d + 1, 10), 4, beijingTime(d, 12), 4},
        {"time unknown", beijingTime(d, 10), 4, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored state is written before the restart, since the profile compares it with the
        // new time as it starts.
        store()->setIntegerForKey("preCheckHour", static_cast<int>(hourCount(c.checkedInAt)));
        store()->setIntegerForKey("checkIndex", c.storedIndex);
        store()->setBoolForKey("isGetCheckReward", true);
        GameData* data = restartAt(c.resumedAt);
        EXPECT_EQ(data->getCheckIndex(), c.expectedIndex);
        // A new day also clears the claimed flag. The index is enough to detect one here because
        // each case that rolls over ends on a different index.
        bool rolled = c.expectedIndex != c.storedIndex;
        EXPECT_EQ(data->isGetCheckReward(), !rolled);
        EXPECT_EQ(store()->getIntegerForKey("checkIndex"), c.expectedIndex);
    }
}

TEST_F(ClockTest, ReturningToTheForegroundRollsTheCheckInDay) {
    GameData* data = restartAt(beijingTime(kSomeDay, 10));
    data->setGetCheckReward(true);
    EXPECT_EQ(at(beijingTime(kSomeDay, 23))->getCheckIndex(), 0);
    EXPECT_EQ(at(beijingTime(kSomeDay + 1, 9, 5))->getCheckIndex(), 1);
    // Read through the pointer from before the resume: the same object was updated in place.
    EXPECT_FALSE(data->isGetCheckReward());
}

TEST_F(ClockTest, HourlyClaimsLapseWithTheRewardDay) {
    struct Case {
        const char* what;
        int64_t claimedAt;
        int slot;
        int64_t resumedAt;
        int expectedIndex;
        bool cool;
    };
    const int64_t d = kSomeDay;
    // Lapsing and cooling are separate. Slot 5 claimed at 18:30 is remembered at 01:20, since nine
    // has not passed, but it no longer cools because slot 10 is current. A time that went back
    // drops the claim, whereas the check-in day is kept in that case. An unknown time keeps the
    // claim but does not cool.
    const Case cases[] = {
        {"slot 5, back at 01:20", beijingTime(d, 18, 30), 5, beijingTime(d + 1, 1, 20), 5, false},
        {"slot 11, back at 09:30", beijingTime(d, 5), 11, beijingTime(d, 9, 30), -1, false},
        {"slot 3, later the same slot", beijingTime(d, 14, 10), 3, beijingTime(d, 15, 50), 3, true},
        {"slot 9 across midnight", beijingTime(d, 23, 30), 9, beijingTime(d + 1, 0, 30), 9, true},
        {"slot 2 a day later", beijingTime(d, 12), 2, beijingTime(d + 1, 12, 30), -1, false},
        {"slot 3 the next day", beijingTime(d, 15, 30), 3, beijingTime(d + 1, 14, 10), -1, false},
        {"time went back", beijingTime(d, 18, 30), 5, beijingTime(d, 10), -1, false},
        {"time unknown", beijingTime(d, 18, 30), 5, 0, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartAt(c.claimedAt)->setHourRewardsIndex(c.slot);
        // The claim hour is stored in plain UTC hours, without the eight-hour shift that
        // preCheckHour has. Mixing the two would move the nine o'clock boundary.
        EXPECT_EQ(store()->getIntegerForKey("pre_time"), c.claimedAt / 3600);
        GameData* data = restartAt(c.resumedAt);
        EXPECT_EQ(data->getHourRewardsIndex(), c.expectedIndex);
        EXPECT_EQ(data->isCool(), c.cool);
    }
}

TEST_F(ClockTest, IsCoolWhileTheClaimedSlotIsCurrentOrAhead) {
    struct Case {
        int hour;
        int claimed;
        bool cool;
    };
    // Slots compare by number within one reward day. At 0:30 slot 9 is current, so claims 9 and 10
    // both cool; at 8:30 slot 11 is current, so claim 10 does not.
    const Case cases[] = {
        {23, 8, false}, {23, 9, true},   {0, 9, true},    {0, 10, true},
        {14, 3, true},  {14, 2, false},  {16, 3, false},  {3, 11, true},
        {8, 10, false}, {12, -1, false}, {23, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << "h, slot " << c.claimed);
        GameData* data = restartAt(beijingTime(kSomeDay, c.hour, 30));
        data->setHourRewardsIndex(c.claimed);
        EXPECT_EQ(data->isCool(), c.cool);
    }
}

TEST_F(ClockTest, CoolTimeOfTheProfileUsesItsClock) {
    GameData* data = restartAt(beijingTime(kSomeDay, 14, 20));
    data->setHourRewardsIndex(3);
    EXPECT_EQ(data->getCoolTime(), "1:40:00");
    for (int i = 0; i < 30; ++i)
        data->updateTime();
    // Thirty ticks move the clock to 14:20:30, so the countdown follows updateTime without a new
    // network time.
    EXPECT_EQ(data->getCoolTime(), "1:39:30");
}

TEST_F(ClockTest, TheNextSlotOpensWhileTheGameRuns) {
    GameData* data = restartAt(beijingTime(kSomeDay, 15, 59, 59));
    data->setHourRewardsIndex(3);
    EXPECT_TRUE(data->isCool());
    // This tick reaches 16:00 and opens slot 4. The claim of slot 3 stays recorded because the
    // reward day has not changed; it merely stops cooling.
    data->updateTime();
    EXPECT_FALSE(data->isCool());
    EXPECT_EQ(data->getHourRewardsIndex(), 3);
}

TEST_F(ClockTest, ANewRewardDayWhileTheGameRunsForgetsTheClaims) {
    GameData* data = restartAt(beijingTime(kSomeDay, 8, 59, 59));
    data->setHourRewardsIndex(11);
    EXPECT_TRUE(data->isCool());
    // The tick to nine moves from slot 11 to slot 0. Compared by number, claim 11 would still look
    // ahead of slot 0, so the claim has to be forgotten here, in the store as well as in memory.
    data->updateTime();
    EXPECT_EQ(data->getTimeHour(), 9);
    EXPECT_EQ(data->getHourRewardsIndex(), -1);
    EXPECT_FALSE(data->isCool());
    EXPECT_EQ(store()->getIntegerForKey("hour_rewards_index"), -1);
}

TEST_F(ClockTest, SetHourRewardsIndexStoresTheClaimHour) {
    int64_t now = beijingTime(kSomeDay, 16, 45, 10);
    GameData* data = restartAt(now);
    data->setHourRewardsIndex(4);
    EXPECT_EQ(data->getPreTime(), now / 3600);
    EXPECT_EQ(store()->getIntegerForKey("hour_rewards_index"), 4);
    EXPECT_EQ(store()->getIntegerForKey("pre_time"), now / 3600);
}

}  // namespace
