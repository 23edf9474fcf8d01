/*
 * Gives the expected payback of a fish kind in closed form, so a figure needs no simulated battle.
 */
#include "CatchOdds.h"

namespace balancesim {

double expectedHits(int armor, int rate) {
    if (rate <= 0)
        return 0;
    // Armor 3 and rate 250 give 3 + 4 = 7 hits.
    return (armor > 0 ? armor : 0) + 1000.0 / (rate > 1000 ? 1000 : rate);
}

double meanMultiplier(const FishInfo& fish) {
    return (fish.gold_min + fish.gold_max) / 2.0;
}

double returnPerCoin(const FishInfo& fish, int power, bool armorless) {
    if (power >= fish.instantkill)
        return static_cast<double>(fish.gold_max) / power;
    double hits = expectedHits(armorless ? 0 : fish.armor, fish.rate);
    return hits > 0 ? meanMultiplier(fish) / hits : 0;
}

}  // namespace balancesim
