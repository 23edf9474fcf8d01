#include "RewardClock.h"

#include <gtest/gtest.h>

#include "DataTest.h"

namespace {

int64_t hourCount(int64_t netTime) {
    return netTime / 3600 + 8;
}

TEST(RewardClock, EveryHourBelongsToItsSlot) {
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
    const Case cases[] = {
        {3, 14, 20, 0, "1:40:0"},   {3, 14, 20, 30, "1:39:30"}, {11, 5, 0, 0, "4:0:0"},
        {9, 23, 30, 15, "1:29:45"}, {9, 0, 59, 59, "0:0:1"},    {8, 22, 0, 0, "1:0:0"},
        {2, 12, 59, 59, "1:0:1"},   {10, 1, 0, 1, "1:59:59"},   {-1, 14, 0, 0, "0:0:0"},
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
    const int64_t day = hourCount(beijingTime(kSomeDay, 0));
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
        EXPECT_EQ(RewardClock::isNewRewardDay(c.now, c.earlier), c.newDay)
            << c.earlier - day << " -> " << c.now - day;
    }
}

}  // namespace
