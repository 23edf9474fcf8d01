// The battle's hit-test pass, spread over frames: each frame only the bullets whose tag
// is the current phase are tested, so each bullet is tested every fifth frame.
//
// The battle layer keeps one BulletCheck and forwards to it:
//     void GameLayer::addBullet(Bullet* b) { bulletCheck.addBullet(*this, b); }
//     void GameLayer::checkBullet() { bulletCheck.checkBullet(*this); }
//     int GameLayer::catchFish(Fish* f, FatherBullet* b) { return BulletCheck::catchFish(f, b); }
#pragma once

#include <vector>

class BattleHost;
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

    int getCheckPhase() const { return checkPhase; }
    int getNextBulletTag() const { return nextBulletTag; }

private:
    void openNetOnFirstFish(BattleHost& host, Bullet* bullet);
    void catchUnderNet(BattleHost& host, Bullet* bullet);
    void catchChain(BattleHost& host, Fish* caught, Bullet* bullet);

    int nextBulletTag = 0;
    int checkPhase = 0;
    // Reused each pass: the fish a net's turn started with, and the bullets of this phase.
    std::vector<Fish*> netFish;
    std::vector<Bullet*> phaseBullets;
};
