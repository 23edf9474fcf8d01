#include "Core/BulletCheck.h"

#include "App/Services/Sound.h"
#include "Core/BattleHost.h"
#include "Core/Bullet.h"
#include "Core/Fish.h"
#include "Data/FishInfo.h"

void BulletCheck::addBullet(BattleHost& host, Bullet* bullet) {
    bullet->setTag(nextBulletTag);
    host.getBullets().pushBack(bullet);
    ++bulletsFired;
    nextBulletTag = nextBulletTag + 1 == checkPhaseCount ? 0 : nextBulletTag + 1;
}

int BulletCheck::catchFish(Fish* fish, FatherBullet* bullet) {
    bullet->addCatchTotal(fish->attackFish(bullet));
    return bullet->getCatchTotal();
}

int BulletCheck::catchAndCount(Fish* fish, FatherBullet* bullet) {
    const bool caughtBefore = fish->isCaught();
    const int total = catchFish(fish, bullet);
    if (!caughtBefore && fish->isCaught())
        ++fishCaught;
    return total;
}

void BulletCheck::checkBullet(BattleHost& host) {
    for (Fish* fish : host.getFishes())
        fish->updateCollisionDate();
    // Catching never adds or ends bullets, but the phase's bullets are taken first so
    // that the walk does not depend on it.
    phaseBullets.clear();
    for (Bullet* bullet : host.getBullets())
        if (bullet->getTag() == checkPhase)
            phaseBullets.push_back(bullet);
    if (!phaseBullets.empty()) {
        startPass(host);
        for (Bullet* bullet : phaseBullets) {
            bullet->updateCollisionDate();
            bool caught = false;
            if (bullet->getNetState() == Bullet::kFlying)
                openNetOnFirstFish(host, bullet);
            else if (bullet->getNetState() == Bullet::kNetOpen)
                caught = catchUnderNet(host, bullet);
            if (caught || host.getFishes().size() != passLiveCount)
                followLiveList(host);
        }
        endPass();
    }
    checkPhase = checkPhase + 1 == checkPhaseCount ? 0 : checkPhase + 1;
}

void BulletCheck::startPass(BattleHost& host) {
    const reef::RefArray<Fish>& live = host.getFishes();
    passFish.assign(live.begin(), live.end());
    passRecords.clear();
    for (Fish* fish : passFish) {
        fish->retain();
        passRecords.push_back(&fish->getCollisionDate());
    }
    passFishLive.assign(passFish.size(), 1);
    passLiveCount = passFish.size();
    grid.rebuild(passRecords);
    gridFollowsList = true;
}

void BulletCheck::endPass() {
    for (Fish* fish : passFish)
        fish->release();
    passFish.clear();
    passRecords.clear();
}

void BulletCheck::followLiveList(BattleHost& host) {
    // The live list only loses fish during a pass, keeping the others' order; it is then
    // the pass's fish that are still live, in order.
    size_t next = 0;
    for (Fish* fish : host.getFishes()) {
        while (next < passFish.size() && passFish[next] != fish)
            passFishLive[next++] = 0;
        if (next == passFish.size()) {
            gridFollowsList = false;  // a fish came or moved: test every fish from now on
            return;
        }
        passFishLive[next++] = 1;
    }
    while (next < passFish.size())
        passFishLive[next++] = 0;
    passLiveCount = host.getFishes().size();
}

void BulletCheck::collectFishToTry(BattleHost& host, const CollisionDate& probe) {
    fishToTry.clear();
    if (!gridFollowsList) {
        const reef::RefArray<Fish>& live = host.getFishes();
        fishToTry.assign(live.begin(), live.end());
        return;
    }
    grid.candidates(probe, nearby);
    for (uint32_t index : nearby)
        if (passFishLive[index])
            fishToTry.push_back(passFish[index]);
}

void BulletCheck::openNetOnFirstFish(BattleHost& host, Bullet* bullet) {
    const CollisionDate& net = bullet->getCollisionDate();
    collectFishToTry(host, net);
    for (Fish* fish : fishToTry) {
        if (!net.intersectsCollisionDate(fish->getCollisionDate()))
            continue;
        bullet->showNet();
        if (!host.isHitSoundCooling()) {
            Sound::Instance()->playEffect("audio_hitfish.mp3");
            host.startHitSoundCooling();
        }
        return;
    }
}

bool BulletCheck::catchUnderNet(BattleHost& host, Bullet* bullet) {
    // The fish of this turn are those alive when it starts; a catch (by this net or its chain)
    // takes a fish out of the live list, and such a fish is not tested again.
    const CollisionDate& net = bullet->getCollisionDate();
    collectFishToTry(host, net);
    for (Fish* fish : fishToTry)
        fish->retain();
    bool caught = false;
    for (Fish* fish : fishToTry) {
        if (fish->isCaught() || !net.intersectsCollisionDate(fish->getCollisionDate()))
            continue;
        host.catchFish(fish, bullet);
        caught = true;
        const int chain = fish->getFishInfo()->chain_effect;
        if (fish->isCaughtByRoll() && (chain == 3 || chain == 4))
            catchChain(host, fish, bullet);
    }
    for (Fish* fish : fishToTry)
        fish->release();
    fishToTry.clear();
    bullet->setNetState(Bullet::kNetDone);
    if (bullet->getCatchTotal() > 0)
        host.updateScoreUI(bullet->getCatchTotal(), true, bullet->getBulletPower());
    return caught;
}

void BulletCheck::catchChain(BattleHost& host, Fish* caught, Bullet* bullet) {
    reef::RefArray<Fish>& live = host.getFishes();
    size_t i = 0;
    while (i < live.size()) {
        Fish* fish = live[i];
        if (fish == caught || fish->getFishInfo() != caught->getFishInfo()) {
            ++i;
            continue;
        }
        fish->setWillDead();
        host.catchFish(fish, bullet);
        // A caught fish has left the list and the next one has moved up to `i`.
        if (i < live.size() && live[i] == fish)
            ++i;
    }
}
