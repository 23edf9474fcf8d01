/*
 * Builds a battle from its scene file and then acts as the hub between the battle's parts. Loading
 * binds the nodes, sets up the cannon and starts the timers; a separate step reads in the stage's
 * data. The timers drive spawning, the boss clock, held fire, the rolling counter and the hit
 * test, while touches and menu presses aim, switch power or open panels. Much of the work is
 * handed on to member objects, and this class holds the bullets, fish, cannon and stage data.
 * Leaving asks a question first, then sets a flag that turns later requests away.
 */
#include "Ui/Battle/GameLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "App/Services/GameRandom.h"
#include "App/Services/Sound.h"
#include "App/Services/Texts.h"
#include "Core/Bullet.h"
#include "Core/Cannon.h"
#include "Core/Fish.h"
#include "Core/FishGroup.h"
#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "Ui/Battle/BattlePanels.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "Ui/Toolkit/GParticleSystemLoader.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/RollNumGroup.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"
#include "reef/base/Utf8.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/input/Touch.h"
#include "reef/render/SpriteFrame.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"
#include "reef/scene/TransitionFade.h"

namespace {

constexpr float kLeaveFadeSeconds = 0.3f;
// Measures whether the coins are ample for a cannon: one of power 10 counts as covered from 14000
// coins on.
constexpr int kCoinsPerPowerToKeep = 1400;
constexpr int kCounterDigits = 9;
// A limit in bytes, not characters: at three UTF-8 bytes for a common Chinese character, 255 bytes
// hold 85 of them.
constexpr size_t kMaxTitleBytes = 255;
constexpr const char* kScoreChanged = "Game_Global_Score_Change";
constexpr const char* kBattleMusic = "music_ingame1.mp3";
constexpr const char* kBattleFile = "GameLayer.ccbi";

// An index outside the table gives 0 instead of reading past its end. In the search of
// addCannonSize such a cannon costs 0 coins, so a score of 0 or more passes over it.
int powerOfCannon(int index) {
    const auto& cannons = GameData::getSharedGameData()->getCannonInfos();
    if (index < 0 || index >= static_cast<int>(cannons.size()))
        return 0;
    return cannons[static_cast<size_t>(index)].multiply_power;
}

reef::Size windowSize() {
    return reef::Director::getInstance()->getWinSize();
}

}  // namespace

GameLayer* GameLayer::create() {
    return reef::createAutoreleased<GameLayer>();
}

reef::Scene* GameLayer::scene(const char* stageName) {
    std::string name = stageName ? stageName : "";
    // Stays as it is when the set-up closure does not run, so a file that yields no battle ends in
    // the same log line and null result as one that lacks single nodes.
    std::string missing = "the whole file";
    reef::Scene* built = SceneFile::createScene<GameLayer>(
        kBattleFile,
        {{"GParticleSystem", GParticleSystemLoader::loader()},
         {"GameLayer", GameLayerBuilderLoad::loader()}},
        kSceneTag, [&name, &missing](GameLayer* battle) {
            missing = battle->missingMembers();
            if (!missing.empty())
                return;
            // The number must be set before loadStage, which uses it for the title and for the
            // check on mission two. A name that does not start with a number gives 0; the name
            // itself is passed on as text because it is also the key into the stage table.
            battle->stageNumber_ = std::atoi(name.c_str());
            battle->loadStage(name.c_str());
            if (battle->stageNumber_ == 2)
                GameData::getSharedGameData()->sendOnceEvent(GameData::OnceEvent::Level2);
        });
    if (!missing.empty()) {
        reef::log("GameLayer.ccbi: the battle needs %s; the battle of stage '%s' is not built",
                  missing.c_str(), name.c_str());
        return nullptr;  // the scene and what was read into it go with the frame's pool
    }
    return built;
}

// Lists the nodes without which the battle is refused, as one string for the log: with two of them
// unbound it returns "ly_fish2, coin_node". An empty string means that the battle can be built.
// The other scene members are optional, so code that uses them has to check for null.
std::string GameLayer::missingMembers() const {
    const std::pair<const char*, bool> required[] = {
        {"ly_fish", ly_fish != nullptr},           {"ly_fish2", ly_fish2 != nullptr},
        {"layer_cannon", layer_cannon != nullptr}, {"bullet_node", bullet_node != nullptr},
        {"coin_node", coin_node != nullptr},
    };
    std::string missing;
    for (const auto& [member, bound] : required) {
        if (!bound)
            missing += (missing.empty() ? "" : ", ") + std::string(member);
    }
    return missing;
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    reef::log("~GameLayer");
}

// --- Arrays, counter, batch nodes, timeline player and cannon ---

reef::RefArray<Bullet>& GameLayer::getBullets() {
    return bullets_;
}
void GameLayer::setBullets(reef::RefArray<Bullet> bullets) {
    bullets_ = std::move(bullets);
}
reef::RefArray<Fish>& GameLayer::getFishes() {
    return fishes_;
}
void GameLayer::setFishes(reef::RefArray<Fish> fishes) {
    fishes_ = std::move(fishes);
}
ConfirmLayer* GameLayer::getConfirmLayer() const {
    return confirmLayer_.get();
}
void GameLayer::setConfirmLayer(ConfirmLayer* dialog) {
    confirmLayer_.reset(dialog);
}
reef::Node* GameLayer::getLingquLayer() const {
    return lingquLayer_.get();
}
void GameLayer::setLingquLayer(reef::Node* panel) {
    lingquLayer_.reset(panel);
}

RollNumGroup* GameLayer::getRollNumGroup() {
    return rollNumGroup_.get();
}
void GameLayer::setRollNumGroup(RollNumGroup* group) {
    rollNumGroup_.reset(group);
}
reef::SpriteBatchNode* GameLayer::getCommonBatchNode() {
    return commonBatchNode_.get();
}
void GameLayer::setCommonBatchNode(reef::SpriteBatchNode* batch) {
    commonBatchNode_ = reef::RefPtr<reef::SpriteBatchNode>::retain(batch);
}
reef::SpriteBatchNode* GameLayer::getCoinBatchNode() const {
    return coinBatchNode_.get();
}
void GameLayer::setCoinBatchNode(reef::SpriteBatchNode* batch) {
    coinBatchNode_ = reef::RefPtr<reef::SpriteBatchNode>::retain(batch);
}
Cannon* GameLayer::getCannon() const {
    return cannon_.get();
}
void GameLayer::setCannon(Cannon* cannon) {
    cannon_ = reef::RefPtr<Cannon>::retain(cannon);
}

// --- What the battle's parts ask of it ---

reef::Node* GameLayer::openPanel(Panel panel) {
    // A null result does not mean failure: the first three panels open and still return null, and
    // just the hourly one hands its node back.
    switch (panel) {
        case Panel::Missions:
            BattlePanels::openMissions(*this, false);
            return nullptr;
        case Panel::Unlock:
            BattlePanels::openUnlock(*this);
            return nullptr;
        case Panel::StageResult:
            BattlePanels::openStageResult(*this);
            return nullptr;
        case Panel::Hourly:
            return BattlePanels::openHourly(*this);
    }
    return nullptr;
}

// Null when the stage's file lacks a required node, as with scene().
reef::Scene* GameLayer::stageScene(const std::string& stageName) const {
    return scene(stageName.c_str());
}

// --- Scene-file contract ---

bool GameLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    // The parts bind the members they use; the battle keeps the rest.
    if (target == this &&
        (skills_.bindMember(memberName, node) || doubleMode_.bindMember(memberName, node) ||
         bossWarning_.bindMember(memberName, node) || cannonTip_.bindMember(memberName, node) ||
         rewards_.bindMember(memberName, node) || scoreBoard_.bindMember(memberName, node) ||
         missions_.bindMember(memberName, node)))
        return true;
    // Reached just for names that no part has claimed. The chain above stops at the first part
    // that takes a name, so a member listed here stays null if a part binds the same name.
    return SceneFile::bindMembers(
        this, target, memberName, node, SceneMember("ly_fish", ly_fish),
        SceneMember("ly_fish2", ly_fish2), SceneMember("layer_cannon", layer_cannon),
        SceneMember("bn_set", bn_set), SceneMember("bn_exit", bn_exit),
        SceneMember("lingqu_button", lingqu_button), SceneMember("m_coin", m_coin),
        SceneMember("coin_node", coin_node), SceneMember("bullet_node", bullet_node),
        SceneMember("unlockNode", unlockNode), SceneMember("shuzi", shuzi),
        SceneMember("score_pos_node", score_pos_node), SceneMember("mission1Node", mission1Node),
        SceneMember("sp_bg", sp_bg), SceneMember("stage_name", stage_name),
        SceneMember("ui_exp", ui_exp));
}

reef::MenuSelector GameLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"addCannonSize", reef::menuSelector(&GameLayer::addCannonSize)},
         {"reduceCannonSize", reef::menuSelector(&GameLayer::reduceCannonSize)},
         {"exitGameLayerSel", reef::menuSelector(&GameLayer::exitGameLayerSel)},
         {"setGameLayerSel", reef::menuSelector(&GameLayer::setGameLayerSel)},
         {"unlockClick", reef::menuSelector(&GameLayer::unlockClick)}});
}

// Sets the battle up in an order that matters: the sprite frames are loaded before the cannon and
// the counter that draw with them, the counter exists before it is placed, and the experience bar
// is built before updateExp fills it. The spawn and boss timers started here read stageInfo_, so
// loadStage has to run before their first ticks, 2 and 4 seconds later.
void GameLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    // The file's nodes alone, before the battle adds any: at a resized window the edge-bound
    // parts go to the new edges; fish, bullets, coins and timers go on as they were.
    followDesignSize(this, kBattleFile);
    // The batch nodes' frames and the digits of every number the battle shows.
    reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("BathSprite.atlas");
    reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("numbers.atlas");
    setKeypadEnabled(true);
    schedule(reef::scheduleSelector(&GameLayer::tickClock), 1.0f, 0xffffffffu, 1.0f);
    initCannon();
    setRollNumGroup(RollNumGroup::createWithGameLayer(this, kCounterDigits));
    if (score_pos_node)
        rollNumGroup_->setPosition(score_pos_node->getPosition());
    updateScoreUI(0, false, 1);
    initFishes();
    scheduleBattleTimers();
    GameRandom::getSharedGameRandom()->srandom();
    updateUnlockTips();
    buildSkillButtons();
    updateLingqu();
    scoreBoard_.buildExpBar(ui_exp.get());
    updateExp();
    Sound::Instance()->playMusic(kBattleMusic);
    bossClock_.drawOffset();
    scoreBoard_.buildCoinRecover();
}

// The delays give the player a start without fish: spawning, held fire and the hit test begin
// after 2 seconds and the boss clock after 4. The clock then advances once a second, so the
// stage's boss timers are counted in its ticks.
void GameLayer::scheduleBattleTimers() {
    constexpr unsigned kForever = 0xffffffffu;
    schedule(reef::scheduleSelector(&GameLayer::refreshBoss), 1.0f, kForever, 4.0f);
    schedule(reef::scheduleSelector(&GameLayer::addFish), 1.2f, kForever, 2.0f);
    schedule(reef::scheduleSelector(&GameLayer::fireHeldAndRollCounter), 0.04f, kForever, 2.0f);
    schedule(reef::scheduleSelector(&GameLayer::updateRollNum), 0.033f, kForever, 0.033f);
    schedule(reef::scheduleSelector(&GameLayer::runHitTest), 0, kForever, 2.0f);
}

// The battle is the delegate of each button, so a press comes back through ccbMenuClick, where the
// skill bar tells which skill it belongs to. A button file that does not load, or a place that is
// not bound, leaves that one skill without a button and the others unaffected.
void GameLayer::buildSkillButtons() {
    const std::pair<const char*, reef::Node*> buttons[] = {
        {"dingping.ccbi", skills_.placeOf(SkillBar::Freeze)},
        {"jisu.ccbi", skills_.placeOf(SkillBar::Rapid)},
        {"kuangbao.ccbi", skills_.placeOf(SkillBar::Rage)},
    };
    for (const auto& [file, holder] : buttons) {
        CcbMenu* button = CcbMenu::createWithNameAndDelegate(file, this);
        if (!button || !holder)
            continue;
        button->setAnchorPoint(holder->getAnchorPoint());
        holder->addChild(button, 1, 1);
    }
}

// --- Lifecycle, touches and the back key ---

void GameLayer::onEnter() {
    setTouchMode(reef::TouchMode::OneByOne);
    setTouchEnabled(true);
    reef::Layer::onEnter();
    // Paired with the removal in onExit, so that a layer off the stage gets no score notifications
    // and one that enters again is not registered twice.
    reef::NotificationCenter::getInstance()->addObserver(
        this, reef::notificationSelector(&GameLayer::syncScoreUI), kScoreChanged, nullptr);
    updateScoreUI(0, false, 1);
}

// Takes the same step in the count that dropBullet takes for a bullet ending in play: with three
// bullets in the air the count gets three calls of -1. This must come before the array is cleared,
// since its size tells how many there are.
void GameLayer::onExit() {
    // The bullets still flying end with the battle: each counts as a shot spent.
    for (size_t i = 0; i < bullets_.size(); ++i)
        GameData::getSharedGameData()->updateResent(-1);
    bullets_.clear();
    reef::NotificationCenter::getInstance()->removeAllObservers(this);
    reef::Layer::onExit();
}

// The entering transition's end is not passed on: the battle's children need nothing of it.
void GameLayer::onEnterTransitionDidFinish() {}

// Passes the touch through several gates before it may fire. While the unlock sign shows, the
// chosen cannon is beyond the unlocked ones, so the touch picks a fitting cannon and fires
// nothing. A touch below the cannon strip's height is left alone. A touch that gets through starts
// the hold, which checkAutoFire continues until the finger lifts.
bool GameLayer::touchBegan(reef::Touch* touch) {
    if (isTouchLocked() || !cannon_)
        return false;
    if (unlockNode && unlockNode->isVisible()) {
        cannon_->autoSelectScoreIndex();
        updateCannon();
        return false;
    }
    reef::Point location = touch->getLocation();
    if (location.y < kCannonStripHeight)
        return false;
    // Too few coins for one shot opens the panel but does not end the method: the hold starts and
    // the cannon is still asked to fire.
    if (GameData::getSharedGameData()->getScore() < cannon_->getPower()) {
        openOutOfCoinsPanel();
        updateUnlockTips();
        reef::Analytics::getInstance()->event("baocang");
    }
    holdTicks_ = 1;
    aimPoint_ = location;
    cannon_->rotationAndFire(location);
    return true;
}

// Moves the aim without turning the cannon; the new point takes effect with the next shot of
// checkAutoFire.
void GameLayer::touchMoved(reef::Touch* touch) {
    aimPoint_ = touch->getLocation();
}

void GameLayer::touchEnded(reef::Touch*) {
    holdTicks_ = 0;
}

// A touch the host takes back (the Java host's phase 3) ends the hold as a lift does.
void GameLayer::touchCancelled(reef::Touch*) {
    holdTicks_ = 0;
}

// One press does one thing: if it closed the settings panel it stops there, and the next press
// asks about leaving.
void GameLayer::keyBackClicked() {
    if (BattlePanels::closeSettings(*this))
        return;
    exitGameLayerSel(nullptr);
}

// --- Set-up, cannon power and leaving ---

void GameLayer::initCannon() {
    setBullets({});
    reef::SpriteBatchNode* common = reef::SpriteBatchNode::create("BathSprite.png", 4000);
    reef::SpriteBatchNode* coins = reef::SpriteBatchNode::create("BathSprite.png", 200);
    setCommonBatchNode(common);
    setCoinBatchNode(coins);
    if (bullet_node && common)
        bullet_node->addChild(common);
    if (coin_node && coins)
        coin_node->addChild(coins);
    setCannon(Cannon::createWithCannonType(this, commonBatchNode_.get()));
    if (cannon_ && layer_cannon)
        layer_cannon->addChild(cannon_.get());
    showCannonPower();
}

void GameLayer::initFishes() {
    setFishes({});
}

// Adds a number without taking the earlier one away, so a caller that changes the power has to
// empty the holder first, as updateCannon does; otherwise the two numbers overlap.
void GameLayer::showCannonPower() {
    if (!shuzi || !cannon_)
        return;
    NumSprite* number = NumSprite::create(cannon_->getPower(), NumberType::Plain, false);
    number->setAnchorPoint(shuzi->getAnchorPoint());
    shuzi->addChild(number);
}

// To be called after each change of the cannon's index. It shows the unlock sign when that index
// is above the best unlocked one, and touchBegan relies on this visibility to refuse shots: with 4
// as the best unlocked index, choosing 5 shows the sign and blocks firing.
void GameLayer::updateCannon() {
    if (!cannon_)
        return;
    if (unlockNode)
        unlockNode->setVisible(cannon_->getCannonIndex() >
                               GameData::getSharedGameData()->getCannonInfoIndex());
    if (shuzi)
        shuzi->removeAllChildren();
    showCannonPower();
}

// Puts each live fish back to its kind's armor value when the power changes, so whatever value the
// armor had reached under the former power is discarded.
void GameLayer::resetFishArmor() {
    for (Fish* fish : fishes_) {
        if (fish->getFishInfo())
            fish->setArmor(fish->getFishInfo()->armor);
    }
}

// Does nothing in double mode, where the cannon must stay the one that mode has put in place. The
// node argument is ignored.
void GameLayer::autoSelectCannon(reef::Node*) {
    if (isDoubleActive() || !cannon_)
        return;
    cannon_->autoSelectScoreIndex();
    updateCannon();
    updateUnlockTips();
}

// Hides the cannon at its parent's origin but keeps it: cannon_ still holds it, and its index and
// power are untouched.
void GameLayer::resetCannon(reef::Node*) {
    if (!cannon_)
        return;
    cannon_->setPosition({0, 0});
    cannon_->setVisible(false);
}

void GameLayer::showTips(const char* text) {
    TipsLayer::show(this, Texts::tr(text));
}

// Plays the button sound even when the change is refused, and explains a refusal due to double
// mode with a tip. A true result also promises that cannon_ is set, which both callers rely on
// when they use it unchecked.
bool GameLayer::powerMayChange() {
    Sound::Instance()->playEffect("audio_weaponchange.mp3");
    if (isDoubleActive()) {
        showTips("双倍期间不能切换炮倍！");
        return false;
    }
    return static_cast<bool>(cannon_);
}

void GameLayer::addCannonSize(reef::Ref*) {
    if (!powerMayChange())
        return;
    GameData* data = GameData::getSharedGameData();
    int last = static_cast<int>(data->getCannonInfos().size()) - 1;
    if (cannon_->getCannonIndex() == last) {
        // From the last cannon back to the unlocked ones: the first that the coins
        // do not cover 1400 times, else the best unlocked one.
        int unlocked = data->getCannonInfoIndex();
        // Say the unlocked cannons have powers 1, 5 and 10, needing 1400, 7000 and 14000 coins.
        // With 5000 coins the search stops at the second, the first one not covered; with 20000
        // all are covered and the third, the best unlocked, stays chosen.
        int index = unlocked;
        for (int i = 0; i <= unlocked; ++i) {
            if (data->getScore() < powerOfCannon(i) * kCoinsPerPowerToKeep) {
                index = i;
                break;
            }
        }
        cannon_->setCannonIndex(index);
        cannon_->updateCcb();
    } else {
        cannon_->incCannonScore();
    }
    updateCannon();
    updateUnlockTips();
    resetFishArmor();
    data->resetResent();
}

void GameLayer::reduceCannonSize(reef::Ref*) {
    if (!powerMayChange())
        return;
    GameData* data = GameData::getSharedGameData();
    int index = cannon_->getCannonIndex();
    // Rich enough for the cannon below: wrap round to the strongest one instead.
    if (index > 0 && index <= data->getCannonInfoIndex() &&
        powerOfCannon(index - 1) * kCoinsPerPowerToKeep < data->getScore()) {
        // Index 0 is set first so that the step down below starts from the bottom of the table.
        // With a power of 10 one place below, this happens above 14000 coins; at exactly 14000 the
        // cannon still goes down one place.
        cannon_->setCannonIndex(0);
    }
    cannon_->decCannonScore();
    updateCannon();
    updateUnlockTips();
    resetFishArmor();
}

// Mission two counts as open just in the player's current stage, so a replayed earlier stage
// neither brings up the mission panel on loading nor changes the question asked on leaving.
bool GameLayer::missionTwoOpen() const {
    GameData* data = GameData::getSharedGameData();
    return stageNumber_ == data->getCurretStageId() &&
           data->getQuest2Number() < stageInfo_.quest2Num;
}

// Both this and the settings button are refused while confirmLayer_ is set or the battle is
// leaving, so repeated presses cannot stack dialogs. Whoever closes the dialog has to clear
// confirmLayer_, or neither button works again.
void GameLayer::exitGameLayerSel(reef::Ref*) {
    Sound::Instance()->playEffect("audio_weaponchange.mp3");
    if (getConfirmLayer() || leaving_)
        return;
    ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(
        missionTwoOpen() ? ConfirmLeaveUnfinishedMission : ConfirmLeaveBattle);
    if (!dialog)
        return;
    confirmLayer_.reset(dialog);
    addChild(dialog);
    reef::log("GameLayer: the leave question is open");
}

void GameLayer::setGameLayerSel(reef::Ref*) {
    Sound::Instance()->playEffect("audio_weaponchange.mp3");
    if (getConfirmLayer() || leaving_)
        return;
    BattlePanels::openSettings(*this);
}

void GameLayer::exitGameLayerSelect(float) {
    if (leaving_)
        return;
    // Set before the scene is replaced, because this layer still gets input and timer calls during
    // the fade; without the flag a second call would report the failed level and start the
    // transition again.
    leaving_ = true;  // the question is gone and the fade runs: the battle asks nothing more
    if (stageNumber_ == GameData::getSharedGameData()->getCurretStageId()) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", stageNumber_);
        reef::Analytics::getInstance()->failLevel(number);
    }
    reef::Director::getInstance()->replaceScene(
        reef::TransitionFade::create(kLeaveFadeSeconds, BattlePanels::titleScene()));
}

// --- Timers ---

void GameLayer::tickClock(float) {
    GameData::getSharedGameData()->updateTime();
    menu_.refreshLingquCountdown();
}

// The counter is stepped here and again in updateRollNum, so its rolling speed is the sum of both
// timers, and a change to either interval alters it.
void GameLayer::fireHeldAndRollCounter(float) {
    checkAutoFire();
    if (rollNumGroup_)
        rollNumGroup_->updateNumber();
}

void GameLayer::updateRollNum(float) {
    if (rollNumGroup_)
        rollNumGroup_->updateNumber();
}

void GameLayer::runHitTest(float) {
    checkBullet();
}

// A hold starts at 1 and is raised before the test, so the first repeated shot comes at 12, eleven
// ticks or about 0.44 seconds after the touch. Further shots follow at 15, 18 and so on, about
// 0.12 seconds apart. A lifted finger sets the count to 0, which ends the firing at once.
void GameLayer::checkAutoFire() {
    if (holdTicks_ <= 0)
        return;
    ++holdTicks_;
    if (holdTicks_ > 10 && holdTicks_ % 3 == 0 && cannon_)
        cannon_->rotationAndFire(aimPoint_);
}

// --- Stage loading, spawning and the boss clock ---

void GameLayer::loadStage(const char* stageName) {
    std::string name = stageName ? stageName : "";
    reef::Analytics::getInstance()->startLevel(reef::utf8::cutToBytes(name, kMaxTitleBytes));
    // The stage's data must be in place before the steps that follow: the fish paths are built
    // from it, and missionTwoOpen compares the player's progress with its quest2Num.
    stageInfo_ = StageInfo::load(name, windowSize());
    fishPaths_.build(stageInfo_, windowSize());
    setBackground(Table::getSharedTable()->readInt(StageInfo::kTableName, name, "stage_bg"));
    updateMissionTips();
    // Brings the mission panel up once, a second after loading, when mission two still has
    // something to catch.
    if (missionTwoOpen()) {
        schedule([this](float) { addMissionLayer(); }, "addMissionLayer", 0, 0, 1.0f);
    }
    setStageTitle(name);
}

// Look 3 becomes "bg03.jpg". A look outside 1 to 5, which includes a 0 from the table, keeps the
// picture the scene file brought along.
void GameLayer::setBackground(int look) {
    if (look < 1 || look > 5 || !sp_bg)
        return;
    char file[16];
    std::snprintf(file, sizeof file, "bg%02d.jpg", look);
    reef::Texture2D* texture = reef::TextureCache::getInstance()->addImage(file);
    if (!texture) {
        reef::logWarning("GameLayer: background %s is missing; the scene file's stays", file);
        return;
    }
    sp_bg->setDisplayFrame(reef::SpriteFrame::create(texture, reef::Rect(0, 0, 1024, 768)));
}

void GameLayer::setStageTitle(const std::string& stageName) {
    if (!stage_name)
        return;
    std::string stageTitle = Texts::tr(
        Table::getSharedTable()->readString(StageInfo::kTableName, stageName, "stage_name"));
    // The format goes through translation too, so each translated text has to keep a %d followed
    // by a %s, in that order, to match the arguments below.
    std::string format = Texts::tr("第%d关  %s");
    // The first call just measures. For stage 3 with the title "abc" the untranslated format takes
    // 12 bytes, so the string gets 12 and the second call is allowed 13, the last being the
    // string's own terminator. A failed measurement is negative and becomes an empty title.
    int length = std::snprintf(nullptr, 0, format.c_str(), stageNumber_, stageTitle.c_str());
    std::string title(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(title.data(), title.size() + 1, format.c_str(), stageNumber_, stageTitle.c_str());
    stage_name->setString(reef::utf8::cutToBytes(title, kMaxTitleBytes));
}

// Level and experience are brought up to date before the pause check, so they go on while the fish
// stand still. The groups are made one after another, each kind being chosen with the groups
// before it already counted against the limits.
void GameLayer::addFish(float) {
    GameData::getSharedGameData()->updateLevel();
    updateExp();
    if (isPauseActive())
        return;
    int groups = spawner_.groupsDue();
    for (int i = 0; i < groups; ++i)
        createFish(getRandomFishInfo());
}

// A pause holds the boss clock as well: ticks that fall into it are dropped, not made up for
// later.
void GameLayer::refreshBoss(float) {
    if (isPauseActive())
        return;
    bossClock_.tick(stageInfo_.bossTimers, {
                                               .warnBoss = [this] { addBossTips(0); },
                                               .spawnBoss =
                                                   [this] {
                                                       addBossFish(0);
                                                       bossWarning_.showSkillGuides();
                                                   },
                                               .spawnCannonFish = [this] { addDoubleCannon(0); },
                                           });
}

FishInfo* GameLayer::getRandomFishInfo() {
    return FishSpawner::chooseKind(stageInfo_.normalFishes, fishes_);
}

int GameLayer::getFishNumber(FishInfo* info) {
    return FishSpawner::countOf(info, fishes_);
}

void GameLayer::createFish(FishInfo* info) {
    reef::RefArray<Fish> group = FishGroup::createGroup(this, info);
    if (group.empty()) {
        reef::log("FishGroup::createGroup  failue");
        return;
    }
    // The sign of the x scale carries the flip, so a flipped back fish gets -0.8; a plain 0.8
    // would mirror it. Each fish joins its layer before goFish sets it moving, and the array last,
    // from where the spawn limits count it.
    for (Fish* fish : group) {
        if (info->back_spawn) {
            fish->setScaleX(fish->isFishFlip() ? -0.8f : 0.8f);
            fish->setScaleY(0.8f);
            if (ly_fish)
                ly_fish->addChild(fish);
        } else if (ly_fish2) {
            ly_fish2->addChild(fish);
        }
        fish->goFish();
        fishes_.pushBack(fish);
    }
}

// The kind is read before the erase, which gives up the array's hold on the fish. When a boss
// goes, the battle's own music starts again.
void GameLayer::removeFish(Fish* fish) {
    if (isBoss(fish->getFishInfo()))
        Sound::Instance()->playMusic(kBattleMusic);
    fishes_.erase(fish);
}

bool GameLayer::isBoss(FishInfo* info) {
    for (FishInfo* boss : stageInfo_.bosses) {
        if (boss == info)
            return true;
    }
    return false;
}

// A negative index turns into a very large one in the cast, so the single comparison covers both
// ends; past the last boss the result is null.
FishInfo* GameLayer::dueBoss() const {
    size_t index = static_cast<size_t>(bossClock_.getBossIndex());
    return index < stageInfo_.bosses.size() ? stageInfo_.bosses[index] : nullptr;
}

// The due boss is read before the clock is told of the arrival. The clock is told even if no boss
// was due, so a stage without one does not leave it waiting.
void GameLayer::addBossFish(float) {
    if (FishInfo* boss = dueBoss())
        createFish(boss);
    bossClock_.bossArrived();
}

void GameLayer::addBossTips(float) {
    bossWarning_.show();
}

// A cannon fish comes just in stages that list exactly two such kinds, one of which is drawn
// evenly. With another number nothing is spawned, yet the clock is still told.
void GameLayer::addDoubleCannon(float) {
    if (stageInfo_.cannonFishes.size() == 2)
        createFish(stageInfo_.cannonFishes[static_cast<size_t>(
            GameRandom::getSharedGameRandom()->randomByRange(2))]);
    bossClock_.cannonFishArrived();
}

// --- Bullets and the hit test ---

const FishPaths* GameLayer::getFishPaths(const FishInfo* kind) const {
    return fishPaths_.find(kind);
}

void GameLayer::addBullet(Bullet* bullet) {
    bulletCheck_.addBullet(*this, bullet);
}

// Adds the count of a spent shot to the shared handling of the host, so bullets that end in play
// should go through here and not be taken from the array directly.
void GameLayer::dropBullet(Bullet* bullet) {
    BattleHost::dropBullet(bullet);
    GameData::getSharedGameData()->updateResent(-1);
}

void GameLayer::checkBullet() {
    bulletCheck_.checkBullet(*this);
}

int GameLayer::catchFish(Fish* fish, FatherBullet* bullet) {
    return bulletCheck_.catchAndCount(fish, bullet);
}

// --- Catch rewards and score ---

void GameLayer::updateScoreUI(int amount, bool withStack, int power) {
    scoreBoard_.updateScoreUI(amount, withStack, power);
}
void GameLayer::updateGoldControl(int amount, int power) {
    scoreBoard_.updateGoldControl(amount, power);
}
void GameLayer::updateExp() {
    scoreBoard_.updateExp();
}
void GameLayer::updateCoinRecover() {
    scoreBoard_.updateCoinRecover();
}
// Takes the total from GameData and not from the notification, so the counter is right even if
// several changes came before it.
void GameLayer::syncScoreUI(reef::Ref*) {
    if (rollNumGroup_)
        rollNumGroup_->setValue(GameData::getSharedGameData()->getScore());
}

void GameLayer::playCoinAnim() {
    if (timelinePlayer_)
        timelinePlayer_->runSequence("coin_anim");
}

// The net sound comes after 0.15 seconds, inside the 0.2 seconds for which the flag is set. Moving
// it beyond the flag's end would let a new hit start before the last net was heard.
void GameLayer::startHitSoundCooling() {
    hitSoundCooling_ = true;
    scheduleOnce(reef::scheduleSelector(&GameLayer::coolDownHitFishEffect), 0.2f);
    scheduleOnce(reef::scheduleSelector(&GameLayer::playNetSound), 0.15f);
}

void GameLayer::coolDownHitFishEffect(float) {
    hitSoundCooling_ = false;
}

void GameLayer::playNetSound(float) {
    Sound::Instance()->playEffect("audio_fishingnet.mp3");
}

void GameLayer::getReward(int amount) {
    rewards_.getReward(amount);
}
// The third argument is dropped: it has no influence on the coins.
void GameLayer::generateCoin(const reef::Point& from, int count, int) {
    rewards_.generateCoin(from, count);
}
void GameLayer::generateNum(const reef::Point& at, int value) {
    rewards_.generateNum(at, value);
}
void GameLayer::addGoldEffect(int count, FishInfo* info, int power) {
    rewards_.addGoldEffect(count, info, power);
}
void GameLayer::generateGoldEffect() {
    rewards_.generateGoldEffect();
}
void GameLayer::addFishEffect(Fish* fish) {
    rewards_.addFishEffect(fish);
}
// --- Skills ---

// --- Double mode ---

void GameLayer::startDoubleItem(Fish* fish) {
    doubleMode_.startDoubleItem(fish);
}
// --- Missions, tips and the battle menu ---

void GameLayer::updateMission(FishInfo* info) {
    missions_.updateMission(info);
}

void GameLayer::updateMissionTips() {
    missions_.updateMissionTips();
}

// Passes true where openPanel passes false, which lets the panel tell the automatic opening from a
// requested one.
void GameLayer::addMissionLayer() {
    BattlePanels::openMissions(*this, true);
}

void GameLayer::updateUnlockTips() {
    cannonTip_.updateUnlockTips();
}

void GameLayer::updateLingqu() {
    menu_.updateLingqu();
}

// Tells buttons apart by identity first and by their parent afterwards, since the reward and
// mission buttons are known just by the node that holds them. A reward button must also carry tag
// 1, while the mission tip passes its tag on.
void GameLayer::ccbMenuClick(CcbMenuFather* button) {
    if (!button)
        return;
    if (button == cannonTip_.getMenu()) {
        Sound::Instance()->playEffect("audio_weaponchange.mp3");
        menu_.cannonTipPressed(button->getTag());
        return;
    }
    if (int skill = skills_.skillOf(button); skill >= 0) {
        skills_.start(skill);
        return;
    }
    reef::Node* holder = button->getParent();
    // The check for a parent matters: without it, a button with no parent would equal an unbound
    // lingqu_button, as both would be null.
    if (holder && holder == lingqu_button.get() && button->getTag() == 1) {
        Sound::Instance()->playEffect("audio_weaponchange.mp3");
        menu_.openLingquPanel();
        return;
    }
    if (holder && holder == mission1Node.get()) {
        Sound::Instance()->playEffect("audio_weaponchange.mp3");
        menu_.missionTipPressed(button->getTag());
    }
}

void GameLayer::unlockClick(reef::Ref*) {
    Sound::Instance()->playEffect("audio_weaponchange.mp3");
    BattlePanels::openUnlock(*this);
}

void GameLayer::commonMenuClick(CommonMenu*) {
    Sound::Instance()->playEffect("audio_weaponchange.mp3");
}

void GameLayer::openOutOfCoinsPanel() {
    BattlePanels::openOutOfCoins(*this);
}
