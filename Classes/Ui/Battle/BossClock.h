// The boss cycle of a stage: a clock of seconds that brings the due boss with a
// warning five seconds ahead, and one double-item fish per cycle at a random
// moment from ten seconds before to ten seconds after the boss.
//
// The boss list holds 2·H entries for H slots: entry k is slot k's boss and
// entry k + H its alternative; each entry has its own timer T (seconds of the
// cycle clock). A cycle restarts when the later of its boss and its double-item
// fish arrives: the boss when the offset is at most 10, else the fish.
#pragma once

#include <functional>
#include <vector>

class BossClock {
public:
    /// What one second of the clock makes happen, in this order.
    struct Events {
        /// The warning of the due boss (entry `bossIndex`).
        std::function<void()> warnBoss;
        /// The due boss arrives; it calls bossArrived() once it is out.
        std::function<void()> spawnBoss;
        /// A double-item fish arrives; it calls cannonFishArrived() once it is out.
        std::function<void()> spawnCannonFish;
    };

    /// One second of the cycle, with `timers` the stage's boss timers (one per boss entry).
    /// A stage without boss timers has no cycle.
    void tick(const std::vector<int>& timers, const Events& events);
    /// After the boss of the cycle: restarts the cycle when the offset is at most 10.
    void bossArrived();
    /// After the double-item fish of the cycle: restarts the cycle when the offset is above 10.
    void cannonFishArrived();

    /// Draws a new offset (0..20) for the double-item fish of the current cycle.
    void drawOffset();

    int getBossIndex() const { return bossIndex_; }
    int getBossTicks() const { return bossTicks_; }
    int getCannonFishOffset() const { return cannonFishOffset_; }
    void setCannonFishOffset(int offset) { cannonFishOffset_ = offset; }

private:
    /// The next slot, its boss or (by an even draw) its alternative; the clock back to 0.
    void advance();

    int slots_ = 0;
    int bossIndex_ = 0;
    int bossTicks_ = 0;
    int cannonFishOffset_ = 0;
};
