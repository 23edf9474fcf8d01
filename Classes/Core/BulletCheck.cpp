#include "Core/BulletCheck.h"

#include "App/Services/Sound.h"
#include "Core/BattleHost.h"
#include "Core/Bullet.h"
#include "Core/Fish.h"
#include "Data/FishInfo.h"

void BulletCheck::addBullet(BattleHost& host, Bullet* bullet) {
    bullet->setTag(nextBulletTag);
    host.getBullets().pushBack(bullet);
    nextBulletTag = nextBulletTag + 1 == checkPhaseCount ? 0 : nextBulletTag + 1;
}

int BulletCheck::catchFish(Fish* fish, FatherBullet* bullet) {
    bullet->addCatchTotal(fish->attackFish(bullet));
    return bullet->getCatchTotal();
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
    for (Bullet* bullet : phaseBullets) {
        bullet->updateCollisionDate();
        if (bullet->getNetState() == Bullet::kFlying)
            openNetOnFirstFish(host, bullet);
        else if (bullet->getNetState() == Bullet::kNetOpen)
            catchUnderNet(host, bullet);
    }
    checkPhase = checkPhase + 1 == checkPhaseCount ? 0 : checkPhase + 1;
}

void BulletCheck::openNetOnFirstFish(BattleHost& host, Bullet* bullet) {
    const CollisionDate& net = bullet->getCollisionDate();
    for (Fish* fish : host.getFishes()) {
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

void BulletCheck::catchUnderNet(BattleHost& host, Bullet* bullet) {
    // The fish of this turn are those alive when it starts; a catch (by this net or its chain)
    // takes a fish out of the live list, and such a fish is not tested again.
    const reef::RefArray<Fish>& live = host.getFishes();
    netFish.assign(live.begin(), live.end());
    for (Fish* fish : netFish)
        fish->retain();
    const CollisionDate& net = bullet->getCollisionDate();
    for (Fish* fish : netFish) {
        if (fish->isCaught() || !net.intersectsCollisionDate(fish->getCollisionDate()))
            continue;
        host.catchFish(fish, bullet);
        const int chain = fish->getFishInfo()->chain_effect;
        if (fish->isCaughtByRoll() && (chain == 3 || chain == 4))
            catchChain(host, fish, bullet);
    }
    for (Fish* fish : netFish)
        fish->release();
    netFish.clear();
    bullet->setNetState(Bullet::kNetDone);
    if (bullet->getCatchTotal() > 0)
        host.updateScoreUI(bullet->getCatchTotal(), true, bullet->getBulletPower());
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
