// One battle played by a modelled player on the shipped tables, frame by frame at 60 frames a
// second, with the battle's own rules: groups spawned on the 1.2 s tick by weight and limit,
// bosses and cannon fish on the boss clock, fish on their Bézier paths, bullets at 900 units a
// second bouncing off the edges, nets tested every fifth frame and catching everything under
// them one turn later, armor, catch rolls, the low-coin protection, the coin recovery, double
// pay and the 5-coin refill of an empty purse.
//
// What the game leaves to its art and scene files is an assumption here (see Assumptions);
// docs/balance.md lists them.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BalanceTables.h"
#include "FishPath.h"
#include "HitBox.h"

namespace balancesim {

/// What the simulated player does.
struct PlayerModel {
    /// Taps a second; the cannon fires at most one shot every 0.15 s.
    double shotsPerSecond = 3;
    /// Spread of the aim around the chosen fish, in points (standard deviation).
    double aimError = 15;
    /// Chance that a shot goes to a fish of an unfinished mission when one is on screen (the
    /// mission tip shows which); the other shots go to any fish on screen.
    double missionFocus = 0.7;
};

/// What the tables do not fix: sizes and timings that come from the pictures and scene files.
struct Assumptions {
    reef::Point muzzle{512, 70};
    /// The flying bullet's collision box (its picture less 7 points each way).
    float bulletWidth = 17, bulletHeight = 37;
    /// Length of the net animation ("show_net"); the bullet ends with it.
    double netSeconds = 0.6;
    /// Length of double pay ("time" of the double countdown).
    double doubleSeconds = 10;
    /// Length of the refill wait ("recover" of the coin recovery).
    double refillSeconds = 10;
};

/// The collision size of a kind's look (width, height), before the back layer's 0.8 scale.
reef::Size fishSize(const std::string& id);

/// One kind's share of a battle: the coins of the nets that hit it (a net's cost split evenly
/// among the fish under it), the coins its catches paid, and its net hits.
struct KindTally {
    double spent = 0;
    int64_t returned = 0;
    int hits = 0;
    int caught = 0;
};

struct BattleResult {
    /// Seconds until the coins first reached 0, or -1 if they never did.
    double secondsUntilBroke = -1;
    double seconds = 0;
    int64_t spent = 0;
    int64_t returned = 0;
    int64_t shots = 0;
    int64_t catches = 0;
    int64_t finalCoins = 0;
    /// Seconds until both missions of the stage were done, or -1.
    double secondsUntilMissionsDone = -1;
    /// Fish alive, summed over the frames (divide by the frames for the mean).
    double fishFrames = 0;
    int64_t frames = 0;
    /// Shots fired while the low-coin protection or the coin recovery was on.
    int64_t helpedShots = 0;
    /// By kind id; "(none)" holds the nets that closed on no fish.
    std::map<std::string, KindTally> kinds;
    double returnPerCoin() const { return spent > 0 ? double(returned) / double(spent) : 0; }
    /// Adds another battle's counts (not its times) to these.
    void add(const BattleResult& other);
};

class BattleSim {
public:
    /// A battle on `tables.stages[stageIndex]` with cannon `cannonIndex` in use, cannons up
    /// to `unlockedIndex` unlocked, `coins` in the purse and no boss beaten yet when
    /// `firstBoss`. With `pinnedCoins` the purse never changes (the rules still see it), to
    /// measure one regime of the rules alone.
    BattleSim(const BalanceTables& tables, size_t stageIndex, size_t cannonIndex,
              size_t unlockedIndex, int64_t coins, uint32_t seed, PlayerModel player = {},
              Assumptions assumptions = {});

    void setPinnedCoins(bool pinned) { pinnedCoins_ = pinned; }
    void setFirstBoss(bool firstBoss) { firstBoss_ = firstBoss; }
    /// Keeps the coin recovery on for the whole battle (its armorless regime alone).
    void forceRecovery() { forcedRecovery_ = true; }
    /// Keeps the coin recovery off (the armored game alone).
    void disableRecovery() { disabledRecovery_ = true; }

    /// Plays `seconds`; stops early when the coins first reach 0 if `stopWhenBroke`, or when
    /// both missions are done if `stopWhenMissionsDone`.
    BattleResult run(double seconds, bool stopWhenBroke, bool stopWhenMissionsDone = false);

private:
    struct Fish {
        const FishInfo* kind;
        const FishPath* path;
        reef::Point offset;
        double delay;
        double age = 0;
        int armor;
        /// Collision size, the back layer's scale applied.
        float width, height;
        bool alive = true;
        reef::Point position;
        /// Seconds swum along the path (after the delay).
        double swum = 0;
    };
    struct Bullet {
        reef::Point position;
        reef::Point velocity;
        int power;
        int tag;
        int state = 0;  // 0 flying, 1 net open, 2 net done
        double netOpenedAt = 0;
        int64_t total = 0;
    };

    int randomByRange(int n);
    const FishInfo* randomKind();
    int aliveCount(const FishInfo* kind) const;
    void spawnGroup(const FishInfo* kind);
    void spawnTick();
    void bossTick();
    void advanceBossCycle();
    void shoot();
    void moveFish();
    void moveBullets();
    void hitTest();
    int64_t attack(Fish& fish, Bullet& bullet, bool forced, bool& caughtByRoll);
    void catchUnderNet(Bullet& bullet);
    void endNets();
    void updateResent(int amount);
    void noteMissions();
    bool missionWants(const FishInfo* kind) const;
    void resetResent();
    /// The random balance (in shots) that turns the recovery on (`toStart`) or off.
    int randomRecoveryLimit(bool toStart);
    void changeCoins(int64_t delta);
    bool isBoss(const FishInfo* kind) const;
    HitBox boxOf(const Fish& fish) const;
    HitBox boxOf(const Bullet& bullet) const;
    bool touches(const HitBox& box, const Fish& fish) const;

    const BalanceTables& tables_;
    const StageInfo& stage_;
    PlayerModel player_;
    Assumptions assume_;
    std::mt19937 random_;
    std::normal_distribution<double> aimNoise_{0, 1};
    std::map<const FishInfo*, std::vector<FishPath>> paths_;

    size_t cannonIndex_;
    size_t unlockedIndex_;
    int64_t coins_;
    bool pinnedCoins_ = false;
    bool firstBoss_ = true;
    bool forcedRecovery_ = false;
    bool disabledRecovery_ = false;
    double now_ = 0;
    int frame_ = 0;

    std::vector<Fish> fish_;
    std::vector<Bullet> bullets_;
    int nextBulletTag_ = 0;
    int checkPhase_ = 0;
    int pendingSpawn_ = 0;
    int bossIndex_ = 0;
    int bossTicks_ = 0;
    int cannonFishOffset_ = 0;
    double nextSpawnTick_ = 2.0;
    double nextBossTick_ = 4.0;
    double nextShot_ = 0.5;
    double touchLockedUntil_ = -1;
    double doubleFrom_ = -1, doubleUntil_ = -1;
    double refillAt_ = -1;

    bool recovering_ = false;
    int resentLoss_ = 0, resentGain_ = 0, resentLimit_ = 0;

    BattleResult result_;
};

}  // namespace balancesim
