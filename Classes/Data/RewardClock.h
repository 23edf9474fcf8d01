// The fixed calendar of the free rewards: twelve hourly slots a day and a reward
// day that begins at 09:00. Hours are UTC+8 throughout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace RewardClock {

inline constexpr int kSlotCount = 12;
/// Slot i covers the hours from its start up to the start of slot i + 1 (slot 11 wraps to 0).
inline constexpr std::array<int, kSlotCount> hourSlotStarts = {9,  11, 12, 14, 16, 18,
                                                               19, 20, 22, 23, 1,  3};
/// Coins of each slot's hourly reward.
inline constexpr std::array<int, kSlotCount> hourRewards = {100, 150, 200, 200, 200, 200,
                                                            250, 250, 300, 300, 100, 100};
/// The hour at which a new reward day (check-in and hourly cycle) begins.
inline constexpr int kDayStartHour = 9;

/// The slot of an hour of the day (0 to 23): 9 for 23 and 0, else the slot whose range holds
/// it; 0 when none does.
int hourSlotOf(int hour);

/// Whether a reward day began after the hour count `earlier` and up to `now` (whole UTC+8
/// hours since 1970). False when the time went backwards.
bool isNewRewardDay(int64_t now, int64_t earlier);

/// The time left until the slot after `claimedSlot` opens, as "h:mm:ss",
/// at the clock hour:minute:second ("4:16:03"); "0:00:00" when no slot was claimed.
std::string coolTimeText(int claimedSlot, int hour, int minute, int second);

}  // namespace RewardClock
