/*
 * Turns touches into paid bullets and keeps the gun's look in step with the chosen cannon. A touch
 * starts the barrel's turn at once; the shot itself waits in a delayed action that ends in doFire,
 * while a repeating timer takes later aims from targetQueue. The busy flag, the queue and
 * firePoint are the state these steps share. Choosing a cannon sets index and power together, then
 * rebuilds the look, from which the body and barrel are taken; without a barrel, aims are ignored.
 */
#include "Core/Cannon.h"

#include <cmath>
#include <numbers>

#include "App/Services/GameRandom.h"
#include "App/Services/Sound.h"
#include "Core/BattleHost.h"
#include "Core/Bullet.h"
#include "Core/SceneLook.h"
#include "Data/CannonInfo.h"
#include "Data/GameData.h"
#include "reef/action/Actions.h"
#include "reef/base/DeterministicMath.h"
#include "reef/base/Log.h"

namespace {

constexpr int kTurnActionTag = 0x7475;  // the barrel's turn, replaced by the next one
constexpr float kQueuePace = 0.15f;
constexpr size_t kQueueLength = 4;
constexpr const char* kDoubleModel = "Fish_dapao5.ccbi";

/// The five aims of a fan shot, around the first.
constexpr double kFanSpread[] = {0, 0.35, -0.35, 0.7, -0.7};

}  // namespace

Cannon* Cannon::create() {
    return reef::createAutoreleased<Cannon>();
}

Cannon* Cannon::createWithCannonType(BattleHost* layer, reef::SpriteBatchNode* batchNode) {
    Cannon* cannon = create();
    if (cannon)
        cannon->setGameLayerAndBatchNode(layer, batchNode);
    return cannon;
}

bool Cannon::init() {
    if (!Layer::init())
        return false;
    // No battle yet, so this is the normal look whatever the mode.
    autoSelectScoreIndex();
    GameRandom::getSharedGameRandom()->srandom();
    return true;
}

Cannon::~Cannon() {
    reef::log("~Cannon");
}

// The batch node is held by reference but the host is a plain pointer, so the host must outlive
// its use here. The look is not rebuilt: what init chose stays until the next updateCcb.
void Cannon::setGameLayerAndBatchNode(BattleHost* host, reef::SpriteBatchNode* batch) {
    setGameLayer(host);
    batchNode.reset(batch);
}

int Cannon::powerOf(int index) {
    const auto& cannons = GameData::getSharedGameData()->getCannonInfos();
    if (index < 0 || index >= static_cast<int>(cannons.size()))
        return 0;
    return cannons[index].multiply_power;
}

void Cannon::setCannonIndex(int index) {
    cannonIndex = index;
    power = powerOf(index);
}

// Walks down from the profile's cannon index and stops at the first one whose power times factor
// the coins cover. With powers 1, 5 and 10, 600 coins and factor 100, cannon 10 needs 1000 and
// fails, and cannon 5 needs 500 and is chosen. If none fits, index 0 is taken. The product is made
// in long long so that it cannot overflow an int.
void Cannon::selectByCoins(int factor) {
    GameData* profile = GameData::getSharedGameData();
    const long long coins = profile->getScore();
    int chosen = 0;
    for (int i = profile->getCannonInfoIndex(); i >= 0; --i) {
        if (coins >= static_cast<long long>(powerOf(i)) * factor) {
            chosen = i;
            break;
        }
    }
    setCannonIndex(chosen);
    updateCcb();
}

void Cannon::autoSelectScoreIndex() {
    selectByCoins(100);
}

void Cannon::addScoreIndex() {
    selectByCoins(1);
}

bool Cannon::incCannonScore() {
    const int n = static_cast<int>(GameData::getSharedGameData()->getCannonInfos().size());
    setCannonIndex(cannonIndex + 1 >= n ? 0 : cannonIndex + 1);
    updateCcb();
    return true;
}

bool Cannon::decCannonScore() {
    const int n = static_cast<int>(GameData::getSharedGameData()->getCannonInfos().size());
    // With four cannons, index 0 becomes 4 - 1 = 3 and index 2 becomes 1; an empty list gives 0
    // instead of -1.
    setCannonIndex(n == 0 ? 0 : (cannonIndex <= 0 ? n : cannonIndex) - 1);
    updateCcb();
    return false;
}

// Drops the old parts first, so an early return leaves no pointer to a removed look, and a null
// barrel then makes rotationAndFire ignore touches.
void Cannon::updateCcb() {
    cannonTimeline.reset();
    if (cannonRoot) {
        cannonRoot->removeFromParentAndCleanup(true);
        cannonRoot.reset();
    }
    cannonBody.reset();
    cannonBarrel.reset();
    std::string model;
    if (layer && layer->isDoubleActive()) {
        model = kDoubleModel;
        Sound::Instance()->playEffect("audio_turndouble.mp3");
    } else {
        const auto& cannons = GameData::getSharedGameData()->getCannonInfos();
        if (cannonIndex >= 0 && cannonIndex < static_cast<int>(cannons.size()))
            model = cannons[cannonIndex].cannon_model;
    }
    if (model.empty()) {
        reef::log("Cannon: no cannon at index %d; nothing to show", cannonIndex);
        return;
    }
    SceneLook look = SceneLook::read(model.c_str());
    if (!look)
        return;
    cannonTimeline = look.timeline;
    cannonRoot = look.root;
    addChild(cannonRoot.get());
    // The look must put the body first under the root and the barrel first under the body; they
    // are found by that order, not by name or tag.
    if (cannonRoot->getChildrenCount() > 0)
        cannonBody.reset(cannonRoot->getChildren().front());
    if (cannonBody && cannonBody->getChildrenCount() > 0)
        cannonBarrel.reset(cannonBody->getChildren().front());
    if (!cannonBarrel)
        reef::log("Cannon: '%s' has no body with a barrel; the cannon cannot aim", model.c_str());
}

float Cannon::rotationTowards(const reef::Point& from, const reef::Point& to) {
    // atan2 counts counterclockwise from the right, while node rotation counts clockwise from up.
    // A target straight right gives 90 - 0 = 90, one straight up 90 - 90 = 0, one up and to the
    // left 90 - 135 = -45.
    return 90.0f - reef::math::atan2Degrees(to.y - from.y, to.x - from.x);
}

// A half turn takes 0.2 s, so 90 degrees take 0.1 s. Callers must have checked the barrel.
float Cannon::turnTime(float rotation) const {
    return std::fabs(rotation - cannonBarrel->getRotation()) / 180.0f * 0.2f;
}

void Cannon::rotationAndFire(const reef::Point& point) {
    if (!cannonBarrel)
        return;
    targetRotation = rotationTowards(cannonBody->getPosition(), point);
    cannonBarrel->stopActionByTag(kTurnActionTag);
    reef::Action* turn =
        cannonBarrel->runAction(reef::RotateTo::create(turnTime(targetRotation), targetRotation));
    turn->setTag(kTurnActionTag);
    if (!busy) {
        turnAndFire(point);
        schedule(reef::scheduleSelector(&Cannon::autoFire), kQueuePace);
        return;
    }
    // A full queue drops the aim, though the barrel has already turned to it. In a quick burst the
    // first touch fires, the next two queue, and the one after brings the size to 3 and is pushed
    // again, filling the queue to 4.
    if (targetQueue.size() < kQueueLength) {
        targetQueue.push_back(point);
        // The fourth aim of a burst counts twice, so a quick burst ends with a double shot.
        if (targetQueue.size() == 3)
            targetQueue.push_back(point);
    }
}

// Starts no turn itself; it only waits as long as one would take, plus 0.05 s, before doFire. The
// aim goes through firePoint because the callback carries no argument.
void Cannon::turnAndFire(const reef::Point& point) {
    if (!cannonBarrel)
        return;
    targetRotation = rotationTowards(cannonBody->getPosition(), point);
    cannonBarrel->runAction(
        reef::Sequence::create(reef::DelayTime::create(turnTime(targetRotation) + 0.05f),
                               reef::CallFunc::create(this, reef::callSelector(&Cannon::doFire))));
    firePoint = point;
    busy = true;
}

void Cannon::autoFire(float) {
    busy = false;
    // The timer runs one tick past the last shot, so a touch within that time queues and the pace
    // holds. Once it has stopped, the next touch starts it again.
    if (targetQueue.empty()) {
        unschedule(reef::scheduleSelector(&Cannon::autoFire));
        return;
    }
    const reef::Point next = targetQueue.front();
    targetQueue.pop_front();
    turnAndFire(next);
}

void Cannon::coolDownFireEffect(float) {
    fireSoundCooling = false;
}

reef::Point Cannon::getCannonHolePos() const {
    if (!cannonBody)
        return {};
    // The hole lies a quarter of the body's height from its position, along its rotation, cut to
    // whole units. A body 100 high at (480, 40) with rotation 0 gives (480, 65).
    const int c = static_cast<int>(cannonBody->getContentSize().height * 0.25f);
    const float degrees = cannonBody->getRotation();
    const reef::Point body = cannonBody->getPosition();
    return {static_cast<float>(static_cast<int>(body.x + c * reef::math::sinDegrees(degrees))),
            static_cast<float>(static_cast<int>(body.y + c * reef::math::cosDegrees(degrees)))};
}

void Cannon::doFire() {
    if (cannonTimeline && cannonTimeline->getSequenceId("i") >= 0)
        cannonTimeline->runSequence("i");
    GameData* profile = GameData::getSharedGameData();
    const int coins = profile->getScore();
    // The cooldown covers both sounds' branch, early return included. While it runs, missing coins
    // are caught by the loop conditions below, and no bullet is made.
    if (!fireSoundCooling) {
        if (coins < power) {
            Sound::Instance()->playEffect("audio_nobullet.mp3");
            return;
        }
        Sound::Instance()->playEffect("audio_fire.mp3");
        fireSoundCooling = true;
        scheduleOnce(reef::scheduleSelector(&Cannon::coolDownFireEffect), 0.2f);
    }
    if (!cannonBody || !layer)
        return;
    const reef::Point body = cannonBody->getPosition();
    const bool fan = layer->isViolentActive();
    double reach = 0;
    double angle = 0;
    // The fan needs the aim in polar form around the body. For an aim up and to the right at 45
    // degrees the angle is 0.785 + 1.57 = 2.355, whose cosine is negative; subtracting it below
    // moves the target right.
    if (fan) {
        const double dx = static_cast<double>(firePoint.x) - body.x;
        const double dy = static_cast<double>(firePoint.y) - body.y;
        reach = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        // An aim level with the pivot points sideways; one on the pivot itself, straight up.
        angle = (dx == 0 && dy == 0 ? 0.0 : reef::math::atan(static_cast<float>(dx / dy))) + 1.57;
    }
    const int aims = fan ? 5 : 1;
    const int perAim = layer->isRapidActive() ? 3 : 1;
    // A local tally, so the profile's score is not read again between bullets. With 25 coins,
    // power 10 and rapid fire, two bullets leave 5, the third is not made, and updateScoreUI gets
    // 5 - 25 = -20.
    int funds = coins;
    for (int v = 0; v < aims && funds >= power; ++v) {
        const double a = angle + kFanSpread[v];
        const reef::Point target =
            v == 0
                ? firePoint
                : reef::Point(
                      static_cast<float>(body.x - reach * reef::math::cos(static_cast<float>(a))),
                      static_cast<float>(body.y + reach * reef::math::sin(static_cast<float>(a))));
        for (int i = 0; i < perAim && funds >= power; ++i) {
            // A shot is paid only for a bullet that exists and flies.
            Bullet* bullet =
                Bullet::createWithBulletType(layer, batchNode.get(), power, getCannonHolePos());
            if (!bullet)
                continue;
            funds -= power;
            bullet->shootTo(target, i * 0.06f);
        }
    }
    layer->updateScoreUI(funds - coins, false, 1);
    layer->updateCoinRecover();
}
