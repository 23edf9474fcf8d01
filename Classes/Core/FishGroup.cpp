/*
 * Builds the fish of one spawn, dispatching on the kind's formation type. Each formation first
 * makes a leader, whose creation picks the path, then adds followers that copy that path and its
 * mirroring. The formations differ only in what sets a follower apart: a delay, an offset or both.
 * An empty group tells the caller that nothing can swim.
 */
#include "Core/FishGroup.h"

#include "Core/BattleHost.h"
#include "Core/Fish.h"
#include "Core/FishPaths.h"
#include "Data/FishInfo.h"
#include "reef/base/Log.h"

namespace {

/// Offsets and delays of the followers of a random group, by follower index.
struct ShoalPlace {
    reef::Point offset;
    float delay;
};
constexpr ShoalPlace kShoal[] = {
    {{0, -40}, 0.4f}, {{0, 50}, 0.5f},  {{0, -70}, 1.0f}, {{0, 60}, 1.0f}, {{0, -40}, 1.6f},
    {{0, 40}, 1.5f},  {{0, -30}, 2.0f}, {{0, 30}, 2.1f},  {{0, 0}, 2.6f},
};
constexpr int kShoalFollowers = sizeof(kShoal) / sizeof(kShoal[0]);

/// The group's leader alone, or an empty group when the kind cannot swim.
reef::RefArray<Fish> startGroup(BattleHost* layer, FishInfo* kind) {
    reef::RefArray<Fish> group;
    if (!kind)
        return group;
    const FishPaths* paths = layer ? layer->getFishPaths(kind) : nullptr;
    // Checked before the leader is made, because creating a leader picks one of these paths.
    if (!paths || paths->empty()) {
        reef::log("FishGroup: '%s' has no path to swim", kind->id.c_str());
        return group;
    }
    if (Fish* leader = Fish::createFish(layer, kind, true))
        group.pushBack(leader);
    return group;
}

/// A follower on the leader's path, `delay` seconds behind it.
Fish* addFollower(reef::RefArray<Fish>& group, BattleHost* layer, FishInfo* kind, float delay) {
    // The group must already hold its leader; an empty group has no front to copy from.
    Fish* leader = group.front();
    Fish* follower = Fish::createFish(layer, kind, false);
    follower->copyPath(leader->getPath(), delay);
    follower->setFishFlip(leader->isFishFlip());
    group.pushBack(follower);
    return follower;
}

}  // namespace

reef::RefArray<Fish> FishGroup::createGroup(BattleHost* layer, FishInfo* kind) {
    if (!kind)
        return {};
    switch (kind->formation_type) {
        case 0:
            return createFishRandGroup(layer, kind, kind->spawn_num);
        case 1:
            return createFishLineGroup(layer, kind, kind->spawn_num);
        case 2:
            return createFishChainGroup(layer, kind, kind->spawn_num);
        default:
            reef::log("FishGroup: '%s' has the unknown formation %d", kind->id.c_str(),
                      kind->formation_type);
            return {};
    }
}

reef::RefArray<Fish> FishGroup::createFishRandGroup(BattleHost* layer, FishInfo* kind, int n) {
    reef::RefArray<Fish> group = startGroup(layer, kind);
    if (group.empty() || n <= 1)
        return group;
    // The place table bounds the shoal: n = 12 is cut to 10, so the follower index stays within 0
    // to 8.
    if (n - 1 > kShoalFollowers) {
        reef::log("FishGroup: a shoal of '%s' has at most %d fish, not %d", kind->id.c_str(),
                  kShoalFollowers + 1, n);
        n = kShoalFollowers + 1;
    }
    const Fish* leader = group.front();
    const reef::Point start = leader->getPosition();
    const bool mirrored = leader->isFishFlip();
    for (int i = 0; i < n - 1; ++i) {
        Fish* follower = addFollower(group, layer, kind, kShoal[i].delay);
        // The offset changes sign with the direction: {0, -40} puts the follower 40 below the
        // leader on a mirrored path and 40 above it otherwise.
        follower->setPosition(mirrored ? start + kShoal[i].offset : start - kShoal[i].offset);
    }
    return group;
}

reef::RefArray<Fish> FishGroup::createFishLineGroup(BattleHost* layer, FishInfo* kind, int n) {
    reef::RefArray<Fish> group = startGroup(layer, kind);
    if (group.empty())
        return group;
    const reef::Point start = group.front()->getPosition();
    for (int k = 1; k < n; ++k) {
        // The delay depends on the follower's own width, so it is created with none and its path
        // is copied again below.
        Fish* follower = addFollower(group, layer, kind, 0);
        // One fish length and a gap behind the one before, at the kind's pace.
        double spacing = 2.0 * follower->getContentSize().width;
        if (kind->back_spawn)
            spacing *= 0.8;
        // Width 100 and speed 10 give a spacing of 200 at 20 units a second, so follower 2 waits
        // 20 seconds, or 16 with back_spawn. A speed of zero or less gives no delay, which also
        // avoids the division.
        const double delay = kind->speed > 0 ? spacing / (200.0 / kind->speed) * k : 0.0;
        follower->copyPath(group.front()->getPath(), static_cast<float>(delay));
        follower->setPosition(start);
    }
    return group;
}

reef::RefArray<Fish> FishGroup::createFishChainGroup(BattleHost* layer, FishInfo* kind, int n) {
    reef::RefArray<Fish> group = startGroup(layer, kind);
    if (group.empty() || n <= 1)
        return group;
    const reef::Point start = group.front()->getPosition();
    for (int k = 1; k < n; ++k) {
        Fish* follower = addFollower(group, layer, kind, 0);
        // With no delay, the relative path keeps this gap all the way: follower 2 stays 180 below
        // the leader.
        follower->setPosition(start + reef::Point(0, -90.0f * k));
    }
    return group;
}
