/*
 * Holds the shared state of the battle layer, namely its bullets, fishes, number group, batch
 * nodes, timeline player and cannon, and hands it out through accessors. Enter and exit events are
 * forwarded to the base layer, and leaving the battle fades to a new, empty scene. The other game
 * hooks have empty bodies or return a fixed null, zero or false, so calling them changes no state.
 */
#include "GameLayer.h"

#include "Bullet.h"
#include "CcbMenuFather.h"
#include "Fish.h"
#include "GoldControl.h"
#include "RollNumGroup.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"
#include "reef/scene/TransitionFade.h"

namespace {

constexpr float kLeaveFadeSeconds = 0.3f;

}  // namespace

GameLayer* GameLayer::create() {
    return reef::createAutoreleased<GameLayer>();
}

// The name is ignored, and the scene returned is empty: no GameLayer is added to it here.
reef::Scene* GameLayer::scene(const char*) {
    return reef::Scene::create();
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    reef::log("~GameLayer");
}

// Returns the live array, not a copy: what a caller adds or removes changes the layer's own list.
// A caller that loops over it must not change it meanwhile.
reef::RefArray<Bullet>& GameLayer::getBullets() {
    return bullets_;
}
// The array is taken by value and moved in, so it replaces the whole previous list instead of
// adding to it.
void GameLayer::setBullets(reef::RefArray<Bullet> bullets) {
    bullets_ = std::move(bullets);
}
reef::RefArray<Fish>& GameLayer::getFishes() {
    return fishes_;
}
void GameLayer::setFishes(reef::RefArray<Fish> fishes) {
    fishes_ = std::move(fishes);
}
RollNumGroup* GameLayer::getRollNumGroup() {
    return rollNumGroup_.get();
}
// Goes through the holder's reset, as setCcbManager does, whereas the batch nodes and the cannon
// are stored by plain assignment.
void GameLayer::setRollNumGroup(RollNumGroup* group) {
    rollNumGroup_.reset(group);
}
reef::SpriteBatchNode* GameLayer::getCommonBatchNode() {
    return commonBatchNode_;
}
void GameLayer::setCommonBatchNode(reef::SpriteBatchNode* batch) {
    commonBatchNode_ = batch;
}
reef::SpriteBatchNode* GameLayer::getCoinBatchNode() const {
    return coinBatchNode_;
}
void GameLayer::setCoinBatchNode(reef::SpriteBatchNode* batch) {
    coinBatchNode_ = batch;
}
reef::TimelinePlayer* GameLayer::getCcbManager() {
    return ccbManager_.get();
}
void GameLayer::setCcbManager(reef::TimelinePlayer* player) {
    ccbManager_.reset(player);
}
Cannon* GameLayer::getCannon() const {
    return cannon_;
}
void GameLayer::setCannon(Cannon* cannon) {
    cannon_ = cannon;
}

// Answers true for any name without keeping the node, so the fields above are filled by their
// setters and not from the scene file.
bool GameLayer::onAssignMember(reef::Ref*, const char*, reef::Node*) {
    return true;
}

// An empty selector for every name: no menu action of the scene file is tied to a method here.
reef::MenuSelector GameLayer::onResolveMenuSelector(reef::Ref*, const char*) {
    return {};
}

// Null for every kind, so a caller must test the result before following it.
const FishPaths* GameLayer::getFishPaths(const FishInfo* kind) const {
    (void)kind;
    return nullptr;  // the stage paths arrive with the loaded stage
}

void GameLayer::startHitSoundCooling() {}
void GameLayer::startCoinSoundCooling() {}
void GameLayer::playCoinAnim() {}

// The float fits the signature of a timer callback and is not used. The running scene is replaced
// through a 0.3 s fade, so nothing should count on this layer still being there afterwards.
void GameLayer::exitGameLayerSelect(float) {
    reef::Director::getInstance()->replaceScene(
        reef::TransitionFade::create(kLeaveFadeSeconds, reef::Scene::create()));
}

void GameLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {}

// This override and the two below must keep calling the base, or the layer would lose the base
// class's own handling of these events.
void GameLayer::onEnter() {
    reef::Layer::onEnter();
}

void GameLayer::onExit() {
    reef::Layer::onExit();
}

void GameLayer::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
}

// False declines the touch. By the usual rule for single touches, the moves and the end of a
// declined touch are then not sent to this layer.
bool GameLayer::touchBegan(reef::Touch*) {
    return false;
}

void GameLayer::touchMoved(reef::Touch*) {}

void GameLayer::touchEnded(reef::Touch*) {}

void GameLayer::touchCancelled(reef::Touch*) {}

void GameLayer::keyBackClicked() {}

void GameLayer::initCannon() {}

void GameLayer::initFishes() {}

void GameLayer::updateCannon() {}

void GameLayer::resetFishArmor() {}

void GameLayer::autoSelectCannon(reef::Node*) {}

void GameLayer::resetCannon(reef::Node*) {}

void GameLayer::addCannonSize(reef::Ref*) {}

void GameLayer::reduceCannonSize(reef::Ref*) {}

void GameLayer::exitGameLayerSel(reef::Ref*) {}

void GameLayer::setGameLayerSel(reef::Ref*) {}

void GameLayer::time(float) {}

void GameLayer::updateGame(float) {}

void GameLayer::updateRollNum(float) {}

void GameLayer::updateCheck(float) {}

void GameLayer::checkAutoFire() {}

void GameLayer::loadStage(const char*) {}

void GameLayer::addFish(float) {}

void GameLayer::refreshBoss(float) {}

// Null means that no kind was picked; a caller has to check before it creates a fish from the
// result.
FishInfo* GameLayer::getRandomFishInfo() {
    return nullptr;
}

// Zero for every kind, null included, as the argument is not read.
int GameLayer::getFishNumber(FishInfo*) {
    return 0;
}

void GameLayer::createFish(FishInfo*) {}

void GameLayer::removeFish(Fish*) {}

// No kind counts as a boss here, whatever its data says.
bool GameLayer::isBoss(FishInfo*) {
    return false;
}

void GameLayer::addBossFish(float) {}

void GameLayer::addBossTips(float) {}

void GameLayer::removeBossTips() {}

void GameLayer::addDoubleCannon(float) {}

void GameLayer::addBullet(Bullet*) {}

void GameLayer::checkBullet() {}

// Neither the fish nor the bullet is touched, and the result is always 0.
int GameLayer::catchFish(Fish*, FatherBullet*) {
    return 0;
}

void GameLayer::updateScoreUI(int, bool, int) {}

void GameLayer::syncScoreUI(reef::Ref*) {}

void GameLayer::getReward(int) {}

void GameLayer::generateCoin(const reef::Point&, int, int) {}

void GameLayer::generateNum(const reef::Point&, int) {}

void GameLayer::addGoldEffect(int, FishInfo*, int) {}

void GameLayer::generateGoldEffect() {}

void GameLayer::removeGoldEffect() {}

void GameLayer::addFishEffect(Fish*) {}

void GameLayer::removeFishEffect() {}

void GameLayer::updateGoldControl(int, int) {}

void GameLayer::playCoinEffect(reef::Node*) {}

void GameLayer::callParentCoinAnim(reef::Node*) {}

void GameLayer::removeCoin(reef::Node*, void*) {}

void GameLayer::updateCoinRecover() {}

void GameLayer::coinRecoverCall() {}

void GameLayer::coinRecoverNomalCall() {}

void GameLayer::updateExp() {}

void GameLayer::coinEffectSoundCool() {}

void GameLayer::coolDownHitFishEffect(float) {}

void GameLayer::playNetSound(float) {}

void GameLayer::pauseTime() {}

void GameLayer::rapidTime() {}

void GameLayer::violentTime() {}

void GameLayer::pauseCool() {}

void GameLayer::rapidCool() {}

void GameLayer::violentCool() {}

void GameLayer::pauseRemove() {}

void GameLayer::rapidRemove() {}

void GameLayer::violentRemove() {}

void GameLayer::startDoubleItem(Fish*) {}

void GameLayer::removeDoubleItem(reef::Node*) {}

void GameLayer::resetDouble(float) {}

void GameLayer::removeDoubleWold() {}

void GameLayer::removeDoubleXiyin() {}

void GameLayer::updateMission(FishInfo*) {}

void GameLayer::updateMissionTips() {}

void GameLayer::addMissionLayer() {}

void GameLayer::updateUnlockTips() {}

void GameLayer::unlockTipsFade(float) {}

void GameLayer::updateLingqu() {}

// Receives the presses of the animated buttons that have this layer as their delegate; the press
// has no effect here.
void GameLayer::ccbMenuClick(CcbMenuFather*) {}

void GameLayer::unlockClick(reef::Ref*) {}

void GameLayer::commonMenuClick(CommonMenu*) {}

void GameLayer::addEmptLayer() {}
