// The battle's hit-test pass, spread over frames: each frame only the bullets whose tag
// is the current phase are tested, so each bullet is tested every fifth frame.
//
// A pass files the live fish in a grid (FishGrid) and tests each bullet or net only
// against the fish near it, in list order, which gives the results of testing it against
// every fish. Catches take fish out of the live list during the pass; the pass follows
// the list, and should the list change other than by losing fish it tests every fish.
//
// The battle layer keeps one BulletCheck and forwards to it:
//     void GameLayer::addBullet(Bullet* b) { bulletCheck.addBullet(*this, b); }
//     void GameLayer::checkBullet() { bulletCheck.checkBullet(*this); }
//     int GameLayer::catchFish(Fish* f, FatherBullet* b) { return bulletCheck.catchAndCount(f, b);
//     }
#pragma once

#include <cstdint>
#include <vector>

#include "Core/FishGrid.h"

class BattleHost;
class CollisionDate;
class Bullet;
class FatherBullet;
class Fish;

class BulletCheck {
public:
    static constexpr int checkPhaseCount = 5;

    /// Gives the bullet the next tag and appends it to the host's bullet list.
    void addBullet(BattleHost& host, Bullet* bullet);
    /// One frame of the pass: refresh every fish, test this phase's bullets, next phase.
    void checkBullet(BattleHost& host);
    /// One net hit: adds the fish's coins to the bullet's total; returns the total.
    static int catchFish(Fish* fish, FatherBullet* bullet);
    /// The same, counting the fish when this hit catches it.
    int catchAndCount(Fish* fish, FatherBullet* bullet);

    /// How many bullets this battle has fired and how many fish it has caught, for those who
    /// watch it (a bullet's address may be reused by the next one, so they count here).
    long getBulletsFired() const { return bulletsFired; }
    long getFishCaught() const { return fishCaught; }

    int getCheckPhase() const { return checkPhase; }
    int getNextBulletTag() const { return nextBulletTag; }

private:
    void openNetOnFirstFish(BattleHost& host, Bullet* bullet);
    /// Returns whether the net called the host's catchFish.
    bool catchUnderNet(BattleHost& host, Bullet* bullet);
    void catchChain(BattleHost& host, Fish* caught, Bullet* bullet);

    /// Takes the live fish of this pass and files them in the grid.
    void startPass(BattleHost& host);
    void endPass();
    /// After a turn that may have changed the live list: which of the pass's fish are
    /// still in it; the grid is given up when the list is not the pass's fish in order.
    void followLiveList(BattleHost& host);
    /// Puts in `fishToTry` the live fish, in list order, that `probe` may overlap.
    void collectFishToTry(BattleHost& host, const CollisionDate& probe);

    int nextBulletTag = 0;
    int checkPhase = 0;
    long bulletsFired = 0;
    long fishCaught = 0;
    // Reused each pass: the fish a bullet's turn tries, and the bullets of this phase.
    std::vector<Fish*> fishToTry;
    std::vector<Bullet*> phaseBullets;
    // The live fish when the pass started (held for the pass), whether each still is, and
    // whether the live list is still those fish in that order.
    std::vector<Fish*> passFish;
    std::vector<const CollisionDate*> passRecords;
    std::vector<uint8_t> passFishLive;
    size_t passLiveCount = 0;
    bool gridFollowsList = false;
    FishGrid grid;
    std::vector<uint32_t> nearby;
};
