#include "Data/RewardClock.h"

#include <cstdio>

namespace RewardClock {
namespace {

// The reward day an hour count falls in; floor division, so hours before 1970 09:00 work too.
int64_t rewardDayOf(int64_t hourCount) {
    int64_t shifted = hourCount - kDayStartHour;
    return shifted >= 0 ? shifted / 24 : (shifted - 23) / 24;
}

}  // namespace

int hourSlotOf(int hour) {
    // Slot 9 wraps past midnight, so the range test below never matches it.
    if (hour == 23 || hour == 0)
        return 9;
    for (int i = 0; i < kSlotCount; ++i) {
        if (hourSlotStarts[i] <= hour && hour < hourSlotStarts[(i + 1) % kSlotCount])
            return i;
    }
    return 0;
}

bool isNewRewardDay(int64_t now, int64_t earlier) {
    return rewardDayOf(now) > rewardDayOf(earlier);
}

std::string coolTimeText(int claimedSlot, int hour, int minute, int second) {
    if (claimedSlot < 0 || claimedSlot >= kSlotCount)
        return "0:00:00";
    int hours;
    if (claimedSlot == 11) {
        hours = hourSlotStarts[0] - hour - 1;
    } else if (claimedSlot == 9) {
        hours = hour > 1 ? 1 : 0;
    } else {
        hours = hourSlotStarts[claimedSlot + 1] - hour - 1;
    }
    int minutes;
    int seconds;
    if (second != 0) {
        minutes = 59 - minute;
        seconds = 60 - second;
    } else {
        minutes = 60 - minute;
        seconds = 0;
        if (minutes == 60) {
            hours += 1;
            minutes = 0;
        }
    }
    char text[40];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
    return text;
}

}  // namespace RewardClock
