/*
 * Carries a debt of groups from tick to tick and picks a kind by weight from what is alive at that
 * moment. The debt is the one piece of state; choosing and counting read the caller's live list,
 * so a launched group must be in that list before the next kind is chosen.
 */
#include "Ui/Battle/FishSpawner.h"

#include <algorithm>

#include "App/Services/GameRandom.h"
#include "Core/Fish.h"
#include "Data/FishInfo.h"

namespace {

constexpr int kAtOnce = 3;

bool anyAliveWithChainEffect(const reef::RefArray<Fish>& live, int effect) {
    for (Fish* fish : live) {
        if (fish->getFishInfo() && fish->getFishInfo()->chain_effect == effect)
            return true;
    }
    return false;
}

/// A missing or negative weight counts as 0: such a kind is never drawn.
int weightOf(const FishInfo* kind) {
    return std::max(0, kind->spawn_value);
}

}  // namespace

int FishSpawner::groupsDue() {
    GameRandom* random = GameRandom::getSharedGameRandom();
    pendingSpawn_ += random->randomByRange(3);
    // With 2 owed and an odd draw nothing goes and the 2 stay; a further 1 makes 3, which skips
    // the draw.
    if (pendingSpawn_ < kAtOnce && random->randomByRange(2) != 0)
        return 0;
    int due = pendingSpawn_;
    pendingSpawn_ = 0;
    return due;
}

FishInfo* FishSpawner::chooseKind(const std::vector<FishInfo*>& kinds,
                                  const reef::RefArray<Fish>& live) {
    bool chain3Alive = anyAliveWithChainEffect(live, 3);
    bool chain4Alive = anyAliveWithChainEffect(live, 4);
    std::vector<FishInfo*> candidates;
    int weight = 0;
    for (FishInfo* kind : kinds) {
        // The limit counts single fish, not groups: at 4 alive under a limit of 5 the kind still
        // qualifies.
        bool candidate = kind->chain_effect == 3   ? !chain3Alive
                         : kind->chain_effect == 4 ? !chain4Alive
                                                   : countOf(kind, live) < kind->spawn_limit;
        if (candidate) {
            candidates.push_back(kind);
            weight += weightOf(kind);
        }
    }
    if (weight <= 0)
        return nullptr;
    int draw = GameRandom::getSharedGameRandom()->randomByRange(weight);
    int sum = 0;
    for (FishInfo* kind : candidates) {
        sum += weightOf(kind);
        // Weights 5, 0, 3 and a draw of 5 give sums 5, 5, 8: the third kind wins.
        if (sum > draw)
            return kind;
    }
    return nullptr;
}

int FishSpawner::countOf(const FishInfo* kind, const reef::RefArray<Fish>& live) {
    int count = 0;
    for (Fish* fish : live) {
        if (fish->getFishInfo() == kind)
            ++count;
    }
    return count;
}
