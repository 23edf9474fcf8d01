// The formations a kind spawns in: a loose random shoal, a single-file line or a
// vertical chain. The leader picks the path; followers copy it and the leader's mirroring.
#pragma once

#include "reef/base/RefArray.h"

class BattleHost;
class Fish;
struct FishInfo;

class FishGroup {
public:
    /// The group of `kind` by its formation type, leader first; empty for a null kind, an
    /// unknown formation or a kind without paths.
    static reef::RefArray<Fish> createGroup(BattleHost* layer, FishInfo* kind);
    /// A leader and up to nine followers at fixed offsets and delays.
    static reef::RefArray<Fish> createFishRandGroup(BattleHost* layer, FishInfo* kind, int n);
    /// n fish passing the same points one after another.
    static reef::RefArray<Fish> createFishLineGroup(BattleHost* layer, FishInfo* kind, int n);
    /// n fish in a column below the leader, moving as one.
    static reef::RefArray<Fish> createFishChainGroup(BattleHost* layer, FishInfo* kind, int n);
};
