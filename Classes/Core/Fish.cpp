/*
 * Carries a fish from its kind's data to its exit from the battle. A fish gets its look, then a
 * path, either drawn at random or copied, and goFish runs that path with an end call behind it.
 * Each hit enters through attackFish, which tries the instant catch, then armour, then the random
 * roll, and returns the coins won. A fish leaves by finishing its path or by being caught, and
 * both ways out return its hit sparks to the pool.
 */
#include "Core/Fish.h"

#include <algorithm>
#include <string>

#include "App/Services/GameRandom.h"
#include "App/Services/Sound.h"
#include "Core/BattleHost.h"
#include "Core/FatherBullet.h"
#include "Core/FishPaths.h"
#include "Core/HitSparkPool.h"
#include "Core/SceneLook.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Data/StageInfo.h"
#include "reef/action/Actions.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"

namespace {

// Tags of two children of the look's root. A look without them still works, but shows no spark or
// aura.
constexpr int kHitHolderTag = 2;
constexpr int kEffectHolderTag = 3;

/// The coin multiplier of one catch: gold_min to gold_max inclusive.
int drawMultiplier(const FishInfo& kind) {
    // Equal or reversed limits give gold_min, so the random range is never zero or negative.
    // Limits 2 and 5 draw from a range of 4 and give 2 to 5.
    if (kind.gold_max <= kind.gold_min)
        return kind.gold_min;
    return kind.gold_min +
           GameRandom::getSharedGameRandom()->randomByRange(kind.gold_max - kind.gold_min + 1);
}

// Matches the kind by pointer, so it must be the very object the stage lists; an equal copy would
// not count.
bool isCannonFish(const StageInfo& stage, const FishInfo* kind) {
    return std::find(stage.cannonFishes.begin(), stage.cannonFishes.end(), kind) !=
           stage.cannonFishes.end();
}

}  // namespace

Fish* Fish::create() {
    return reef::createAutoreleased<Fish>();
}

// Returns null only for a missing kind; when the look cannot be read the fish is still returned,
// without a picture. A fish that is not a leader has no path yet and must get one, as through
// copyPath, before goFish, or it leaves at once.
Fish* Fish::createFish(BattleHost* layer, FishInfo* kind, bool leader) {
    if (!kind) {
        reef::log("Fish::createFish: no fish kind");
        return nullptr;
    }
    Fish* fish = create();
    reef::log("Fish");
    fish->kind = kind;
    fish->armor = kind->armor;
    fish->layer = layer;
    fish->buildLook();
    if (leader)
        fish->generateFishPath();
    return fish;
}

Fish::~Fish() {
    reef::log("~Fish");
}

bool Fish::buildLook() {
    SceneLook look = SceneLook::read(kind->model.c_str());
    if (!look) {
        reef::log("Fish: the look '%s' of '%s' cannot be read; the fish has no picture",
                  kind->model.c_str(), kind->id.c_str());
        return false;
    }
    fishRoot = look.root;
    fishTimeline = look.timeline;
    effectHolder.reset(fishRoot->getChildByTag(kEffectHolderTag));
    hitHolder.reset(fishRoot->getChildByTag(kHitHolderTag));
    // The fish takes the look's size because updateCollisionDate builds the hit box from it. The
    // root is centred in that size but is not attached until goFish.
    const reef::Size size = fishRoot->getContentSize();
    setContentSize(size);
    fishRoot->setPosition(size.width / 2, size.height / 2);
    return true;
}

reef::RefArray<reef::FiniteTimeAction>& Fish::generateFishPath() {
    const FishPaths* paths = layer ? layer->getFishPaths(kind) : nullptr;
    if (!paths || paths->empty()) {
        reef::log("Fish: '%s' has no path; it leaves at once", kind->id.c_str());
        path.clear();
        return path;
    }
    // One draw picks the start point, the mirroring and the path together, so the three lists must
    // have the same length and order.
    const int r = GameRandom::getSharedGameRandom()->randomByRange(static_cast<int>(paths->size()));
    setPosition(paths->startPoints[r]);
    setFishFlip(paths->startMirrored[r]);
    copyPath(paths->paths[r]);
    return path;
}

// Clones each action, since the source may serve several fish and a running action keeps its own
// progress. A positive delay goes in front as a wait, which lets a fish follow the same route
// later.
void Fish::copyPath(const reef::RefArray<reef::FiniteTimeAction>& source, float delay) {
    path.clear();
    if (delay > 0)
        path.pushBack(reef::DelayTime::create(delay));
    for (reef::FiniteTimeAction* action : source)
        path.pushBack(action->clone());
}

void Fish::setFishFlip(bool flip) {
    flipped = flip;
    setScaleX(flip ? -1.0f : 1.0f);
}

void Fish::addAura() {
    // A boss gets the boss aura whatever its chain effect. Kinds with an effect other than 1, 3 or
    // 4 get none.
    const char* file = nullptr;
    if (layer && layer->isBoss(kind))
        file = "boss_tx_01.ccbi";
    else if (kind->chain_effect == 1 || kind->chain_effect == 3)
        file = "yutx1.ccbi";
    else if (kind->chain_effect == 4)
        file = "yutx2.ccbi";
    if (!file)
        return;
    SceneLook aura = SceneLook::read(file);
    if (!aura)
        return;
    effectTimeline = aura.timeline;
    if (effectHolder)
        effectHolder->addChild(aura.root.get());
}

void Fish::goFish() {
    // The aura is added only when the look is first attached, so a second goFish does not stack
    // another.
    if (fishRoot && !fishRoot->getParent()) {
        addAura();
        addChild(fishRoot.get());
    }
    if (fishTimeline)
        fishTimeline->runSequence("run");
    // The end call rides in the running sequence only; the path keeps just the movement.
    path.pushBack(reef::CallFunc::create(this, reef::callSelector(&Fish::fishStopCBK)));
    runAction(reef::Sequence::create(path));
    // Leaving the end call in would add one more at each goFish, and a copy of this path would
    // carry a call aimed at this fish. With an empty path the sequence is the end call alone.
    path.eraseAt(path.size() - 1);
}

namespace {

template <typename Step>
void forSubtree(reef::Node* node, Step step) {
    // Visits a node before its children. The step must not add or remove children, as the list is
    // being walked.
    step(node);
    for (reef::Node* child : node->getChildren())
        forSubtree(child, step);
}

}  // namespace

void Fish::pauseSwimming() {
    forSubtree(this, [](reef::Node* node) { node->pauseSchedulerAndActions(); });
}

void Fish::resumeSwimming() {
    forSubtree(this, [](reef::Node* node) { node->resumeSchedulerAndActions(); });
}

void Fish::fishStopCBK() {
    // Leaving the battle's list and the parent may drop the last references, and the sparks are
    // still to be handed back, so the fish holds itself until the end.
    reef::RefPtr<Fish> keep;
    keep.reset(this);
    if (layer)
        layer->removeFish(this);
    removeFromParentAndCleanup(true);
    giveBackSparks();
}

// Zero armour does not catch the fish; it only lets this hit and later ones reach the roll. The
// first rule looks at the profile's cannon, not the one that fired: with a limit of 500, a score
// of 300 and a multiply power of 10, the armour goes. The other two rules depend on the profile's
// flags and on whether the fish is a boss.
void Fish::applyArmorRules(int power) {
    GameData* profile = GameData::getSharedGameData();
    const auto& cannons = profile->getCannonInfos();
    const int best = profile->getCannonInfoIndex();
    const bool boss = layer && layer->isBoss(kind);
    if (best >= 0 && best < static_cast<int>(cannons.size())) {
        const CannonInfo& cannon = cannons[best];
        const int protectNum = power == 1 ? cannon.MIN_PROTECT : cannon.MAX_PROCTECT;
        reef::log("protectNum:%d", protectNum);
        if (profile->getScore() < protectNum && cannon.multiply_power <= 20)
            armor = 0;
    }
    if (profile->isFirstBoss() && boss)
        armor = 0;
    if (profile->isCoinResent() && !boss && kind->chain_effect == 0)
        armor = 0;
}

int Fish::attackFish(FatherBullet* bullet) {
    reef::RefPtr<Fish> keep;
    keep.reset(this);  // the catch takes the fish out of every list
    const int power = bullet->getBulletPower();
    // A kind without an instant-catch power (a missing cell reads as -1) has none.
    if (kind->instantkill > 0 && power >= kind->instantkill) {
        // The reward killFish works out is dropped here: an instant catch pays gold_max as it
        // stands, not multiplied by power or doubled.
        killFish(bullet);
        const int coins = kind->gold_max;
        generateCoin(1, coins);
        generateNum(coins);
        return coins;
    }
    applyArmorRules(power);
    // Armour 2 absorbs two hits, and the third is the first to roll.
    if (armor > 0) {
        --armor;
        showHit();
        return 0;
    }
    if (!willDead()) {
        showHit();
        return 0;
    }
    return rollCatch(bullet, power);
}

int Fish::rollCatch(FatherBullet* bullet, int power) {
    if (layer && layer->isBoss(kind)) {
        Sound::Instance()->playEffect("audio_bossdefeat.mp3");
        GameData* profile = GameData::getSharedGameData();
        if (profile->isFirstBoss()) {
            // Clearing the flag ends the rule in applyArmorRules that strips a boss's armour.
            profile->setFirstBoss(false);
            reef::Analytics::getInstance()->event("firstBoss");
        }
        reef::Analytics::getInstance()->event(layer->isDoubleActive() ? "doubleBossDead"
                                                                      : "nomalBossDead");
    }
    const int coins = killFish(bullet);
    // Turns the reward back into a count of coins worth one power each: multiplier 6 at power 10
    // in double mode is 120, so 12 coins of 10. The floor of 1 avoids dividing by zero.
    const int unit = std::max(power, 1);
    generateCoin(coins / unit, power);
    generateNum(coins);
    GameData::getSharedGameData()->updateResent(coins / unit);
    return coins;
}

// The rate is in thousandths: 250 catches about one hit in four. A forced catch skips the draw.
bool Fish::willDead() {
    if (forcedCatch)
        caughtByRoll = true;
    else
        caughtByRoll = GameRandom::getSharedGameRandom()->randomByRange(1000) < kind->rate;
    return caughtByRoll;
}

// Catches nothing by itself; the next attackFish finds no armour and a certain roll. The flag also
// silences the death sound and the gold effect of that catch.
void Fish::setWillDead() {
    armor = 0;
    forcedCatch = true;
}

void Fish::showHit() {
    if (!hitHolder)
        return;
    SceneLook spark = layer ? layer->getHitSparkPool().take() : HitSparkPool().take();
    if (!spark)
        return;
    hitHolder->addChild(spark.root.get());
    if (spark.timeline)
        spark.timeline->setCompletedCallback(this, reef::callSelector(&Fish::fishBeatRemove));
    // Kept in the order shown, which fishBeatRemove relies on. A spark without a timeline has no
    // end callback of its own.
    sparks.push_back(std::move(spark));
}

// The callback does not tell which spark ended, so the one shown first is taken. It leaves the
// deque before it is detached and given back.
void Fish::fishBeatRemove() {
    if (sparks.empty())
        return;
    SceneLook oldest = std::move(sparks.front());
    sparks.pop_front();
    oldest.root->removeFromParentAndCleanup(true);
    if (layer)
        layer->getHitSparkPool().giveBack(std::move(oldest));
}

// Does the bookkeeping of a catch and returns the reward, but the fish stays on screen until
// fishKillRemove. It is held throughout, since removeFish may drop the last reference to it.
int Fish::killFish(FatherBullet* bullet) {
    reef::RefPtr<Fish> keep;
    keep.reset(this);
    caught = true;
    if (layer)
        layer->updateMission(kind);
    GameData::getSharedGameData()->addExp(1);
    if (layer && isCannonFish(layer->getStageInfo(), kind))
        layer->startDoubleItem(this);
    if (layer)
        layer->addFishEffect(this);
    // A fish caught while the battle stands frozen still plays its catch.
    resumeSwimming();
    const bool canPlayKill = fishTimeline && fishTimeline->getSequenceId("kill") >= 0;
    if (canPlayKill) {
        fishTimeline->setCompletedCallback(this, reef::callSelector(&Fish::fishKillRemove));
        fishTimeline->runSequence("kill");
    }
    if (effectTimeline && effectTimeline->getSequenceId("out") >= 0)
        effectTimeline->runSequence("out");
    if (layer)
        layer->removeFish(this);
    // Stops the path so that its end call cannot remove the fish a second time. The fallback below
    // must come after this, or it would be stopped too.
    stopAllActions();
    if (!canPlayKill) {
        // A look without "kill" would stay on screen for ever: let it go on the next step.
        runAction(reef::CallFunc::create(this, reef::callSelector(&Fish::fishKillRemove)));
    }
    if (!forcedCatch)
        playDeadSound();
    // Multiplier 6 with a bullet of power 10 gives 60, or 120 in double mode.
    int reward = drawMultiplier(*kind) * bullet->getBulletPower();
    if (layer && layer->isDoubleActive())
        reward *= 2;
    return reward;
}

void Fish::fishKillRemove() {
    if (fishTimeline)
        fishTimeline->clearCompletedCallback();
    removeFromParentAndCleanup(true);
    giveBackSparks();
}

void Fish::giveBackSparks() {
    // A spark still playing restarts from its first frame when shown again, as a finished
    // one does: without this, every spark on a caught fish was lost to the pool and the
    // next hits read the spark file anew.
    while (!sparks.empty())
        fishBeatRemove();
}

void Fish::playDeadSound() {
    if (!kind->voice.empty())
        Sound::Instance()->playEffect((kind->voice + ".mp3").c_str());
}

reef::Point Fish::worldPosition() const {
    const reef::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

void Fish::generateCoin(int count, int power) {
    if (!layer)
        return;
    layer->generateCoin(worldPosition(), count, power);
    if (!forcedCatch)
        layer->addGoldEffect(count, kind, power);
}

void Fish::generateNum(int value) {
    if (layer)
        layer->generateNum(worldPosition(), value);
}

void Fish::setOpacity(uint8_t value) {
    for (reef::Node* child : getChildren())
        child->setOpacity(value);
    Sprite::setOpacity(value);
}

void Fish::setColor(const reef::Color3B& value) {
    for (reef::Node* child : getChildren())
        child->setColor(value);
    Sprite::setColor(value);
}

// The record is a copy, so it must be refreshed after the fish moves and before a test. The
// position is taken as the box's centre: a fish of 100 by 60 at (400, 300) gets a box starting at
// (350, 270).
void Fish::updateCollisionDate() {
    const reef::Point centre = getPosition();
    const reef::Size size = getContentSize();
    collision.setTransAndRect(
        worldToNodeTransform(),
        reef::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
}
