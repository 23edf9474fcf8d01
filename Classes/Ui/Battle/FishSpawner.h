// How many groups of ordinary fish the spawn tick launches, and of which kinds:
// each tick owes 0, 1 or 2 more groups; three or more owed go out at once, fewer
// go out on an even draw; each group's kind is drawn by weight among the kinds
// still below their limits (at most one group alive of each chain kind 3 and 4).
#pragma once

#include <vector>

#include "reef/base/RefArray.h"

class Fish;
struct FishInfo;

class FishSpawner {
public:
    /// One spawn tick: the number of groups to launch now (the debt is then paid).
    int groupsDue();
    int getPendingSpawn() const { return pendingSpawn_; }

    /// The next kind among `kinds`, by weight, given the `live` fish; null when none can go.
    static FishInfo* chooseKind(const std::vector<FishInfo*>& kinds,
                                const reef::RefArray<Fish>& live);
    /// The live fish of kind `kind`.
    static int countOf(const FishInfo* kind, const reef::RefArray<Fish>& live);

private:
    int pendingSpawn_ = 0;
};
