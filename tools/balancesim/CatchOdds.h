// What one fish kind pays back per coin spent on it, from its armor, catch rate and coin
// range alone: every net hit costs one bullet of the cannon's power, the first `armor` hits
// never catch, every later hit catches with chance rate / 1000, and a catch pays the mean
// multiplier times the power. The power cancels out, except where a rule depends on it.
#pragma once

#include "Data/FishInfo.h"

namespace balancesim {

/// Expected net hits until the fish is caught: its armor, then a geometric wait for a roll.
double expectedHits(int armor, int rate);
/// Mean coins of a catch per unit of power.
double meanMultiplier(const FishInfo& fish);
/// Coins returned per coin spent on one fish of the kind, at `power`, with its armor or
/// without it (the low-coin protection, the coin recovery and an unbeaten boss strip it).
/// A power at or above the kind's `instantkill` catches at the first hit for `gold_max`.
double returnPerCoin(const FishInfo& fish, int power, bool armorless);

}  // namespace balancesim
