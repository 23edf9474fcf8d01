// What the battle's entities (fish, cannon, bullets and the hit-test pass) ask of the
// battle they live in. The battle layer implements it; tests implement it with a small
// stand-in, so the entities can be exercised without the battle's scene file.
//
// Ownership: the host owns the live fish and bullet lists; an entity keeps only a plain
// pointer to its host, which outlives every entity it holds.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/base/RefArray.h"

class Bullet;
class Cannon;
class FatherBullet;
class Fish;
class FishPaths;
class HitSparkPool;
class StageInfo;
struct FishInfo;

class BattleHost {
public:
    // --- The live lists ---
    /// The fish that hit tests see, in spawn order.
    virtual reef::RefArray<Fish>& getFishes() = 0;
    /// The bullets in flight or with an open net, in firing order.
    virtual reef::RefArray<Bullet>& getBullets() = 0;
    /// Takes a fish out of the live list (it stays in its layer).
    virtual void removeFish(Fish* fish) = 0;
    /// Tags the bullet with the next hit-test phase and appends it to the bullet list.
    virtual void addBullet(Bullet* bullet) = 0;
    /// Takes a bullet whose net is done out of the live list.
    virtual void dropBullet(Bullet* bullet);
    /// One net hit on `fish`; adds its coins to the net's total and returns the total.
    virtual int catchFish(Fish* fish, FatherBullet* bullet) = 0;

    // --- The stage ---
    virtual const StageInfo& getStageInfo() const = 0;
    /// Whether `kind` is one of the stage's bosses.
    virtual bool isBoss(FishInfo* kind) = 0;
    /// The paths of `kind`, or null when the stage has none for it.
    virtual const FishPaths* getFishPaths(const FishInfo* kind) const = 0;
    virtual Cannon* getCannon() const = 0;

    // --- Modes of the battle ---
    /// Double mode: double rewards, the double cannon and its bullets.
    virtual bool isDoubleActive() const = 0;
    /// Rapid fire: three bullets per aim.
    virtual bool isRapidActive() const = 0;
    /// Rage: five aims per shot.
    virtual bool isViolentActive() const = 0;

    // --- Coins and rewards ---
    /// Credits `amount` coins (negative to spend) and refreshes the coin displays.
    virtual void updateScoreUI(int amount, bool withStack, int power) = 0;
    /// Starts the free coin recovery when the purse is empty.
    virtual void updateCoinRecover() = 0;
    /// Counts a catch of `kind` for the stage's missions.
    virtual void updateMission(FishInfo* kind) = 0;
    /// A double-item fish was caught.
    virtual void startDoubleItem(Fish* fish) = 0;
    /// The flash of a caught boss or special fish.
    virtual void addFishEffect(Fish* fish) = 0;
    /// Queues the turntable of a caught boss or special fish.
    virtual void addGoldEffect(int count, FishInfo* kind, int power) = 0;

    // --- Catch effects, shared with rewards paid outside a catch ---
    /// A burst of `count` coins from `from` (world point) flying to the coin icon.
    virtual void generateCoin(const reef::Point& from, int count, int power) = 0;
    /// The floating number `value` rising at `at` (world point).
    virtual void generateNum(const reef::Point& at, int value) = 0;

    /// The battle's finished hit sparks, shown again on later hits.
    virtual HitSparkPool& getHitSparkPool() = 0;

    // --- Sound cool-down ---
    virtual bool isHitSoundCooling() const = 0;
    /// Sets the hit-sound cool-down (cleared 0.2 s later) and plays the net sound 0.15 s later.
    virtual void startHitSoundCooling() = 0;

protected:
    ~BattleHost() = default;
};
