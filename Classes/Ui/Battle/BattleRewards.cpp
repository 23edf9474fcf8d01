/*
 * Shows what a catch or a reward earns: coins flying to the coin icon, floating numbers, queued
 * gold effects and a flash where the fish was. Coins are taken out of a burst file and moved to
 * the battle's coin batch node, while the other displays hang on the holders that bindMember
 * receives from the scene file. Gold effects play one after another, each one's end starting the
 * next, whereas a new flash replaces the old. Timers and callbacks are attached to the battle
 * layer.
 */
#include "Ui/Battle/BattleRewards.h"

#include <cmath>
#include <vector>

#include "App/Services/Sound.h"
#include "Core/Fish.h"
#include "Core/SceneLook.h"
#include "Data/FishInfo.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/action/Actions.h"
#include "reef/core/Director.h"
#include "reef/scene/Layer.h"
#include "reef/scene/SpriteBatchNode.h"

namespace {

constexpr float kCoinSpeed = 1000;    // points per second
constexpr double kCoinDelay = 0.72;   // before the first coin leaves
constexpr double kCoinStagger = 0.1;  // per launch tag

// These values of chain_effect earn a fish that is no boss a gold effect and a flash;
// addGoldEffect also multiplies the value shown for 3 and 4.
bool isSpecial(const FishInfo& info) {
    return info.chain_effect == 1 || info.chain_effect == 3 || info.chain_effect == 4;
}

reef::Point windowCentre() {
    reef::Size window = reef::Director::getInstance()->getWinSize();
    return {window.width / 2, window.height / 2};
}

reef::Point toNodeSpace(reef::Node* node, const reef::Point& world) {
    return node ? node->convertToNodeSpace(world) : world;
}

}  // namespace

// The numbers in the file names are not the limits: up to 6 gives "gb_0+", 7 to 9 "gb_10+", 10 to
// 19 "gb_50+", 20 to 99 "gb_100+", and 100 or more "gb_350".
const char* BattleRewards::burstFileFor(int count) {
    if (count <= 6)
        return "gb_0+.ccbi";
    if (count <= 9)
        return "gb_10+.ccbi";
    if (count <= 19)
        return "gb_50+.ccbi";
    if (count >= 100)
        return "gb_350.ccbi";
    return "gb_100+.ccbi";
}

// Being a boss outranks the fish's chain_effect and the count. Null means that the catch gets no
// gold effect.
const char* BattleRewards::goldEffectFileFor(bool boss, const FishInfo& info, int count) {
    if (boss)
        return "baoji.ccbi";
    if (!isSpecial(info))
        return nullptr;
    return count >= 50 ? "zhuanpan.ccbi" : "xiaozhuanpan.ccbi";
}

void BattleRewards::generateCoin(const reef::Point& from, int count) {
    launchBurst(burstFileFor(count), from, 0);
}

void BattleRewards::getReward(int amount) {
    // In the profile before any animation: leaving the battle (or the process being killed)
    // while the coins fly, or a burst that cannot be shown, loses nothing.
    battle_.updateScoreUI(amount, false, 1);
    floatNumber(NumSprite::create(amount, NumberType::Plain, false), windowCentre());
    // The burst file is fixed whatever the amount. A positive amount makes the first coin a
    // RewardFirst flight, which also has the cannon's power chosen anew.
    launchBurst("gb_100+.ccbi", windowCentre(), amount);
}

// Each coin child of the burst file leaves the file for the coin batch node and
// flies on its own; its tag orders the launches.
void BattleRewards::launchBurst(const char* file, const reef::Point& from, int rewardAmount) {
    reef::SpriteBatchNode* coins = battle_.getCoinBatchNode();
    SceneLook burst = SceneLook::read(file);
    if (!burst || !coins)
        return;
    reef::Point start = toNodeSpace(coins, from);
    // The children are copied with a reference of their own, because the loop below takes each out
    // of the list that would otherwise be walked, and the node has to outlive the gap between its
    // two parents.
    std::vector<reef::RefPtr<reef::Node>> children;
    for (reef::Node* child : burst.root->getChildren())
        children.push_back(reef::RefPtr<reef::Node>::retain(child));
    for (size_t i = 0; i < children.size(); ++i) {
        reef::Node* coin = children[i].get();
        int tag = coin->getTag();
        coin->removeFromParentAndCleanup(false);
        // The position in the file serves as an offset from the start point, so the burst keeps
        // its shape wherever it begins.
        coin->setPosition(start + coin->getPosition());
        coins->addChild(coin);
        // Tag 3 leaves after 3 * 0.1 + 0.72 = 1.02 s. Tag -1 stands for no order and leaves at
        // 0.72 s, like tag 0; put through the formula it would leave early.
        double delay = tag == -1 ? kCoinDelay : tag * kCoinStagger + kCoinDelay;
        Flight flight = Flight::Follower;
        // Only the first coin carries the sound and the power choice, so that a burst triggers
        // them once.
        if (i == 0 && rewardAmount > 0) {
            flight = Flight::RewardFirst;
        } else if (i == 0) {
            flight = Flight::CatchFirst;
        }
        flyCoin(coin, static_cast<float>(delay), flight);
    }
}

// Builds one sequence per coin: wait, the first coin's extra steps, the flight, the icon's
// animation, shrinking, removal. The target is taken now, so a coin does not follow an icon that
// moves later.
void BattleRewards::flyCoin(reef::Node* coin, float delay, Flight flight) {
    reef::Point target = coinTarget();
    // Not std::hypot: its last bit may differ between C libraries, and the distance times the
    // flight.
    reef::Point offset = target - coin->getPosition();
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    std::vector<reef::FiniteTimeAction*> steps{reef::DelayTime::create(delay)};
    if (flight == Flight::CatchFirst) {
        steps.push_back(
            reef::CallFunc::create(&battle_.getBattleLayer(), [this] { playCatchCoinSound(); }));
    } else if (flight == Flight::RewardFirst) {
        steps.push_back(reef::CallFunc::create(&battle_.getBattleLayer(), [] {
            Sound::Instance()->playEffect("audio_goldpick.mp3");
        }));
        steps.push_back(reef::CallFuncN::create(
            &battle_.getBattleLayer(),
            [this](reef::Node* first) { battle_.autoSelectCannon(first); }));
    }
    // Dividing by the speed makes the time fit the distance: 500 points take 0.5 s, so nearer
    // coins arrive sooner.
    steps.push_back(reef::EaseSineIn::create(reef::MoveTo::create(distance / kCoinSpeed, target)));
    steps.push_back(
        reef::CallFunc::create(&battle_.getBattleLayer(), [this] { battle_.playCoinAnim(); }));
    steps.push_back(reef::ScaleTo::create(0.2f, 0.1f));
    // Has to be the last step, since it removes the node that runs the sequence.
    steps.push_back(reef::CallFuncN::create(&battle_.getBattleLayer(), [](reef::Node* landed) {
        landed->removeFromParentAndCleanup(true);
    }));
    coin->runAction(reef::Sequence::create(steps));
}

// Limits the sound when catches come close together: a first coin leaving during the cool-down
// flies silently. RewardFirst coins play the sound directly and neither check nor start the
// cool-down.
void BattleRewards::playCatchCoinSound() {
    if (coinSoundCooling_)
        return;
    Sound::Instance()->playEffect("audio_goldpick.mp3");
    coinSoundCooling_ = true;
    battle_.getBattleLayer().schedule([this](float) { coinSoundCooling_ = false; },
                                      "coinEffectSoundCool", 0, 0, kCoinSoundCoolSeconds);
}

reef::Point BattleRewards::coinTarget() const {
    reef::Node* icon = battle_.getCoinIcon();
    if (!icon || !icon->getParent())
        return {};
    // The icon's position is relative to its parent, so it goes through world space into that of
    // the batch node, where the coins move.
    reef::Point world = icon->getParent()->convertToWorldSpace(icon->getPosition());
    return toNodeSpace(battle_.getCoinBatchNode(), world);
}

void BattleRewards::generateNum(const reef::Point& at, int value) {
    floatNumber(NumSprite::create(value, NumberType::Plain, battle_.isDoubleActive()), at);
}

void BattleRewards::floatNumber(reef::Node* number, const reef::Point& at) {
    reef::Node* holder = numberHolder_.get();
    if (!holder)
        return;
    number->setPosition(toNodeSpace(holder, at));
    number->setScale(0.2f);
    holder->addChild(number, 103);
    // Grows from 0.2 to full size, settles at 0.7, then fades while rising 100 points. With the
    // closing wait the number is removed after 0.4 + 0.2 + 0.7 + 0.5 = 1.8 s.
    number->runAction(reef::Sequence::create(
        reef::ScaleTo::create(0.4f, 1.0f), reef::ScaleTo::create(0.2f, 0.7f),
        reef::Spawn::create(reef::FadeOut::create(0.7f), reef::MoveBy::create(0.7f, {0, 100})),
        reef::DelayTime::create(0.5f), reef::RemoveSelf::create()));
}

// Queues the effect and starts it only when none is showing. For a fish that is no boss, with
// chain_effect 3, count 20 and power 10, the value is 20 * 10 * 3 = 600 and the file
// "xiaozhuanpan.ccbi", as 20 is below 50.
void BattleRewards::addGoldEffect(int count, FishInfo* info, int power) {
    if (!info)
        return;
    const char* file = goldEffectFileFor(battle_.isBoss(info), *info, count);
    if (!file)
        return;
    int32_t value = count * power;
    if (info->chain_effect == 3)
        value *= 3;
    else if (info->chain_effect == 4)
        value *= 4;
    // File and value sit at the same position in two queues, so they must be pushed and popped
    // together.
    goldEffectFiles_.push_back(file);
    goldEffectValues_.push_back(value);
    if (!goldEffectNode_)
        generateGoldEffect();
}

void BattleRewards::generateGoldEffect() {
    // Ends as soon as an effect is showing, because goldEffectNode_ is set below, or when the
    // queue is empty.
    while (!goldEffectFiles_.empty() && !goldEffectNode_) {
        std::string file = goldEffectFiles_.front();
        int32_t value = goldEffectValues_.front();
        goldEffectFiles_.pop_front();
        goldEffectValues_.pop_front();
        SceneLook effect = SceneLook::read(file.c_str());
        reef::Node* holder = turntableHolder_.get();
        // The timeline is required because its end calls removeGoldEffect; an effect without one
        // would stay and block the queue.
        if (!effect || !holder || !effect.timeline)
            continue;  // a missing effect must not hold up the ones behind it
        reef::Size window = reef::Director::getInstance()->getWinSize();
        effect.root->setPosition({window.width / 2, window.height / 3});
        holder->addChild(effect.root.get());
        goldEffectNode_ = effect.root;
        effect.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                              [this] { removeGoldEffect(); });
        reef::Node* plate = effect.root->getChildByTag(1);
        // The value is written on the child with tag 1; "baoji.ccbi" is shown without a number.
        if (file != "baoji.ccbi" && plate) {
            NumSprite* number =
                NumSprite::create(value, NumberType::Plain, battle_.isDoubleActive());
            number->setAnchorPoint(plate->getAnchorPoint());
            plate->addChild(number);
        }
    }
}

void BattleRewards::removeGoldEffect() {
    if (!goldEffectNode_)
        return;
    // Moving the node out empties the member, which generateGoldEffect needs to start the next
    // effect. The local reference keeps the node alive during its removal, as this runs from the
    // effect's own timeline.
    reef::RefPtr<reef::Node> done = std::move(goldEffectNode_);
    done->removeFromParentAndCleanup(true);
    generateGoldEffect();
}

void BattleRewards::addFishEffect(Fish* fish) {
    if (!fish || !fish->getFishInfo())
        return;
    const char* file = battle_.isBoss(fish->getFishInfo()) ? "coin_bossyu.ccbi"
                       : isSpecial(*fish->getFishInfo())   ? "coin_txyu.ccbi"
                                                           : nullptr;
    reef::Node* holder = flashHolder_.get();
    if (!file || !holder)
        return;
    // Read before the old flash is removed, so a file that cannot be read leaves the flash on
    // screen alone.
    SceneLook flash = SceneLook::read(file);
    if (!flash)
        return;
    // One flash at a time: a newer catch replaces the one still showing, which would
    // otherwise never be removed (its end removes the newest one).
    removeFishEffect();
    // Fish and flash have different parents, so the position is carried over through world space.
    reef::Point world = fish->getParent()
                            ? fish->getParent()->convertToWorldSpace(fish->getPosition())
                            : fish->getPosition();
    flash.root->setPosition(toNodeSpace(holder, world));
    holder->addChild(flash.root.get());
    fishEffectNode_ = flash.root;
    if (flash.timeline)
        flash.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                             [this] { removeFishEffect(); });
}

void BattleRewards::removeFishEffect() {
    if (!fishEffectNode_)
        return;
    reef::RefPtr<reef::Node> done = std::move(fishEffectNode_);
    done->removeFromParentAndCleanup(true);
}

// Hands over the holders by their names in the scene file. As long as one is unbound, the methods
// that need it show nothing: numbers, gold effects or flashes are dropped, while coins do not
// depend on them.
bool BattleRewards::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(name, node, SceneMember("coin_effect_node", flashHolder_),
                                SceneMember("zhuanpan_effect_node", turntableHolder_),
                                SceneMember("num_node", numberHolder_));
}
