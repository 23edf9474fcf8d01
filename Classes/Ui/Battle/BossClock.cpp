/*
 * Counts the seconds of a boss cycle and calls an event when the counter equals its moment.
 * Because the moments are compared for equality, a skipped tick would lose an event. The count
 * goes back to 0 only through the two arrival calls, and the offset decides which of them does it.
 */
#include "Ui/Battle/BossClock.h"

#include "App/Services/GameRandom.h"

namespace {

constexpr int kWarningLead = 5;
constexpr int kCannonFishSpread = 10;
constexpr int kOffsetRange = 21;

}  // namespace

void BossClock::tick(const std::vector<int>& timers, const Events& events) {
    slots_ = static_cast<int>(timers.size() / 2);
    if (timers.empty())
        return;
    if (bossIndex_ >= static_cast<int>(timers.size()))
        bossIndex_ = 0;
    ++bossTicks_;
    int due = timers[static_cast<size_t>(bossIndex_)];
    if (bossTicks_ == due - kWarningLead && events.warnBoss)
        events.warnBoss();
    if (bossTicks_ == due && events.spawnBoss)
        events.spawnBoss();
    // The boss may have restarted the cycle: the fish's moment follows the new cycle.
    due = timers[static_cast<size_t>(bossIndex_)];
    // With a due time of 60, offset 0 puts the fish at second 50 and offset 20 at second 70.
    if (bossTicks_ == due + cannonFishOffset_ - kCannonFishSpread && events.spawnCannonFish)
        events.spawnCannonFish();
}

void BossClock::bossArrived() {
    if (cannonFishOffset_ <= kCannonFishSpread)
        advance();
}

void BossClock::cannonFishArrived() {
    if (cannonFishOffset_ > kCannonFishSpread)
        advance();
}

void BossClock::drawOffset() {
    cannonFishOffset_ = GameRandom::getSharedGameRandom()->randomByRange(kOffsetRange);
}

void BossClock::advance() {
    GameRandom* random = GameRandom::getSharedGameRandom();
    if (slots_ > 0) {
        // An alternative is folded back to its slot first: with 3 slots, entry 4 becomes slot 1,
        // moves on to slot 2, and the draw may turn that into entry 5.
        if (bossIndex_ >= slots_)
            bossIndex_ -= slots_;
        bossIndex_ = bossIndex_ + 1 < slots_ ? bossIndex_ + 1 : 0;
        if (random->randomByRange(2) == 1)
            bossIndex_ += slots_;
    }
    bossTicks_ = 0;
    drawOffset();
}
