// The battle: one stage of fishing, read from "GameLayer.ccbi" and shown as the
// only layer of its own scene (tag 100).
//
// The layer owns everything that lives during a stage: the stage's records, the
// live fish and bullets, the cannon, the coin counter, the six battle timers
// and the buttons and indicators of the screen. The work is done by small
// collaborators (spawning and the boss clock, rewards, skills, double mode,
// missions and tips); the layer's named operations forward to them, so the
// fish, the cannon and the panels reach the battle through this one class. The
// collaborators themselves are given the battle as a BattleContext, the narrow
// interface this layer implements, and never include this header.
//
// Ownership: the bound members, the timeline players, the arrays, the coin
// counter, the cannon and the two batch nodes hold one reference each. The fish and bullets also
// belong to their parent layers and batch nodes. The panels opened over the battle are its
// children; the pointers to them (`confirmLayer`, `lingquLayer`) watch them
// (`WeakRef`) and read null once they are gone; the panels also clear them when they
// close.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "Core/BulletCheck.h"
#include "Core/FishPathBook.h"
#include "Core/HitSparkPool.h"
#include "Data/StageInfo.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Battle/BattleMenu.h"
#include "Ui/Battle/BattleRewards.h"
#include "Ui/Battle/BossClock.h"
#include "Ui/Battle/BossWarning.h"
#include "Ui/Battle/CannonTip.h"
#include "Ui/Battle/DoubleMode.h"
#include "Ui/Battle/FishSpawner.h"
#include "Ui/Battle/MissionTracker.h"
#include "Ui/Battle/ScoreBoard.h"
#include "Ui/Battle/SkillBar.h"
#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CcbMenuDelegate.h"
#include "Ui/Toolkit/CommonMenuDelegate.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefArray.h"
#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/scene/ProgressTimer.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"
#include "reef/scene/SpriteBatchNode.h"
#include "reef/ui/MenuItemImage.h"

class Bullet;
class Cannon;
class CcbMenuFather;
class CommonMenu;
class ConfirmLayer;
class FatherBullet;
class Fish;
class GoldControl;
class RollNumGroup;

class GameLayer : public reef::Layer,
                  public CcbMenuDelegate,
                  public CommonMenuDelegate,
                  public SceneFileRoot,
                  public BattleContext {
public:
    /// The tag of the battle layer in its scene.
    static constexpr int kSceneTag = 100;
    /// Touches below this height belong to the cannon and its buttons.
    static constexpr float kCannonStripHeight = 60;

    static GameLayer* create();
    /// The battle of the "stage.csv" row `stageName` (a decimal stage number as text):
    /// a new scene holding the layer under tag 100. Callers replace the running scene by it.
    /// Null, with a log line naming them, when "GameLayer.ccbi" cannot be read or lacks a
    /// member the battle cannot work without (`ly_fish`, `ly_fish2`, `layer_cannon`,
    /// `bullet_node`, `coin_node`): the caller then stays where it is.
    static reef::Scene* scene(const char* stageName);
    /// The required members the scene file did not give, comma separated; "" when none.
    std::string missingMembers() const;
    GameLayer();
    ~GameLayer() override;

    // --- Arrays, counter, batch nodes and cannon (in this order; the timeline player of
    // "GameLayer.ccbi", with "coin_anim", is the scene file's: getTimelinePlayer) ---
    /// The live bullets in firing order. A bullet removes itself when its net is done.
    reef::RefArray<Bullet>& getBullets() override;
    virtual void setBullets(reef::RefArray<Bullet> bullets);
    /// The live fish in creation order.
    reef::RefArray<Fish>& getFishes() override;
    virtual void setFishes(reef::RefArray<Fish> fishes);
    virtual RollNumGroup* getRollNumGroup();
    /// Retains the new counter and releases the old one.
    virtual void setRollNumGroup(RollNumGroup* group);
    /// Bullets and nets ("BathSprite.png", 4000 sprites), child of `bullet_node`.
    virtual reef::SpriteBatchNode* getCommonBatchNode();
    virtual void setCommonBatchNode(reef::SpriteBatchNode* batch);
    /// Flying coins and the coin pile ("BathSprite.png", 200 sprites), child of `coin_node`.
    reef::SpriteBatchNode* getCoinBatchNode() const override;
    virtual void setCoinBatchNode(reef::SpriteBatchNode* batch);
    Cannon* getCannon() const override;
    virtual void setCannon(Cannon* cannon);

    // --- What the battle's parts ask of it ---
    reef::Layer& getBattleLayer() override { return *this; }
    CcbMenuDelegate& getMenuDelegate() override { return *this; }
    reef::Node* openPanel(Panel panel) override;
    reef::Scene* stageScene(const std::string& stageName) const override;

    // --- Scene-file contract ---
    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

    // --- Lifecycle, touches and the back key ---
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    bool touchBegan(reef::Touch* touch) override;
    void touchMoved(reef::Touch* touch) override;
    void touchEnded(reef::Touch* touch) override;
    void touchCancelled(reef::Touch* touch) override;
    void keyBackClicked() override;

    // --- Set-up, cannon power and leaving ---
    void initCannon();
    void initFishes();
    /// Shows the unlock hint when the cannon is above the unlocked cannons and redraws the
    /// power number.
    void updateCannon() override;
    /// Gives every live fish its kind's full armor again.
    void resetFishArmor();
    /// Picks a usable power for the coins (unless double mode is on).
    void autoSelectCannon(reef::Node* node) override;
    /// The cannon at (0, 0), hidden (end of its sinking in double mode).
    void resetCannon(reef::Node* node) override;
    void addCannonSize(reef::Ref* sender);
    void reduceCannonSize(reef::Ref* sender);
    void exitGameLayerSel(reef::Ref* sender);
    /// The gear: the settings panel over the battle (not while the leave question is open).
    void setGameLayerSel(reef::Ref* sender);
    /// Leaves the battle for the title screen through a 0.3 s fade through black.
    void exitGameLayerSelect(float dt) override;

    // --- Timers ---
    void tickClock(float dt);
    void fireHeldAndRollCounter(float dt);
    void updateRollNum(float dt);
    void runHitTest(float dt);
    /// The hold-to-fire step (every 0.04 s).
    void checkAutoFire();

    // --- Stage loading, spawning and the boss clock ---
    void loadStage(const char* stageName);
    void addFish(float dt);
    void refreshBoss(float dt);
    /// The next ordinary kind, drawn by weight under the per-kind limits; null when none.
    FishInfo* getRandomFishInfo();
    /// The live fish of kind `info` (bosses and cannon fish included).
    int getFishNumber(FishInfo* info);
    /// One group of kind `info`, added to its fish layer, swimming, in the live list.
    void createFish(FishInfo* info);
    /// Takes `fish` out of the live list (it stays in its layer).
    void removeFish(Fish* fish) override;
    /// Whether `info` is one of the stage's boss entries.
    bool isBoss(FishInfo* info) override;
    void addBossFish(float dt);
    void addBossTips(float dt);
    /// A double-item fish, either kind with equal chance.
    void addDoubleCannon(float dt);

    // --- Bullets and the hit test ---
    void addBullet(Bullet* bullet) override;
    /// Out of the live list, and counted as one shot spent for the coin recovery.
    void dropBullet(Bullet* bullet) override;
    void checkBullet();
    /// One net hit on `fish`: the coins it pays (0 when it survives).
    int catchFish(Fish* fish, FatherBullet* bullet) override;
    /// The tag the next bullet receives; the tags cycle 0 .. BulletCheck::checkPhaseCount - 1.
    int getNextBulletTag() const { return bulletCheck_.getNextBulletTag(); }
    /// The bullet tag the current hit-test pass examines.
    int getCheckPhase() const { return bulletCheck_.getCheckPhase(); }
    /// The bullets fired and the fish caught in this battle so far.
    long getBulletsFired() const { return bulletCheck_.getBulletsFired(); }
    long getFishCaught() const { return bulletCheck_.getFishCaught(); }

    // --- Catch rewards and score ---
    /// Credits `amount` coins and refreshes the coin displays; `withStack` adds a coin stack
    /// labelled with the amount for a catch shot at `power`.
    void updateScoreUI(int amount, bool withStack, int power) override;
    /// Observer of "Game_Global_Score_Change": the counter rolls to the current coins.
    void syncScoreUI(reef::Ref* object);
    /// Shows and pays `amount` coins granted outside a catch (hourly reward).
    void getReward(int amount);
    /// Coins fly from `from` to the coin icon: the burst file chosen by `count`.
    void generateCoin(const reef::Point& from, int count, int power) override;
    /// A floating number of `value` at `at`.
    void generateNum(const reef::Point& at, int value) override;
    void addGoldEffect(int count, FishInfo* info, int power) override;
    void generateGoldEffect();
    /// The catch flash of a boss or special fish.
    void addFishEffect(Fish* fish) override;
    void updateGoldControl(int amount, int power);
    void updateCoinRecover() override;
    /// Refreshes the level number and the experience bar.
    void updateExp();
    void coolDownHitFishEffect(float dt);
    void playNetSound(float dt);

    // --- Double mode ---
    /// Starts double mode from the killed double-item fish `fish`.
    void startDoubleItem(Fish* fish) override;

    // --- Missions, tips and the battle menu ---
    /// Counts a killed fish of kind `info` for the missions.
    void updateMission(FishInfo* info) override;
    void updateMissionTips();
    void addMissionLayer() override;
    void updateUnlockTips() override;
    void updateLingqu();
    void ccbMenuClick(CcbMenuFather* button) override;
    void unlockClick(reef::Ref* sender);
    void commonMenuClick(CommonMenu* menu) override;
    /// Opens the out-of-coins panel over the battle.
    void openOutOfCoinsPanel();

    // --- State the fish, the cannon, the bullets and the panels read ---
    /// The boss entry the boss clock is at, or null.
    FishInfo* dueBoss() const override;
    /// A toast of `text` (a key of the text table) over the battle.
    void showTips(const char* text) override;
    int getStageNumber() const override { return stageNumber_; }
    StageInfo& getStageInfo() { return stageInfo_; }
    const StageInfo& getStageInfo() const override { return stageInfo_; }
    const FishPaths* getFishPaths(const FishInfo* kind) const override;
    /// Touches are ignored while the double item flies.
    bool isTouchLocked() const { return doubleMode_.isItemFlying(); }
    void setTouchLocked(bool locked) { doubleMode_.setItemFlying(locked); }
    bool isDoubleActive() const override { return doubleMode_.isActive(); }
    void setDoubleActive(bool active) { doubleMode_.setActive(active); }
    bool isRapidActive() const override { return skills_.isActive(SkillBar::Rapid); }
    bool isViolentActive() const override { return skills_.isActive(SkillBar::Rage); }
    bool isPauseActive() const { return skills_.isActive(SkillBar::Freeze); }
    /// Freezes or thaws the battle's clocks without the skill's button (tests).
    void setPauseActive(bool active) { skills_.setActive(SkillBar::Freeze, active); }
    HitSparkPool& getHitSparkPool() override { return hitSparks_; }
    bool isHitSoundCooling() const override { return hitSoundCooling_; }
    void startHitSoundCooling() override;
    bool isCoinRecovering() const { return scoreBoard_.isCoinRecovering(); }
    int getHoldTicks() const { return holdTicks_; }
    const reef::Point& getAimPoint() const { return aimPoint_; }
    int getPendingSpawn() const { return spawner_.getPendingSpawn(); }
    int getBossIndex() const { return bossClock_.getBossIndex(); }
    int getBossTicks() const { return bossClock_.getBossTicks(); }
    int getCannonFishOffset() const { return bossClock_.getCannonFishOffset(); }
    void setCannonFishOffset(int offset) { bossClock_.setCannonFishOffset(offset); }
    reef::Node* getBossTipsNode() const { return bossWarning_.getBanner(); }
    reef::Node* getFishEffectNode() const { return rewards_.getFishEffectNode(); }
    reef::Node* getGoldEffectNode() const { return rewards_.getGoldEffectNode(); }
    GoldControl* getGoldControl() const { return scoreBoard_.getGoldControl(); }
    reef::ProgressTimer* getExpBar() const { return scoreBoard_.getExpBar(); }
    reef::TimelinePlayer* getCoinRecoverManager() const {
        return scoreBoard_.getCoinRecoverManager();
    }
    CcbMenuFather* getUnlockTipsMenu() const { return cannonTip_.getMenu(); }
    bool isUnlockTipsShowing() const { return cannonTip_.isTeaserShowing(); }
    bool isLingquPending() const { return menu_.isLingquPending(); }
    const std::deque<std::string>& getGoldEffectFiles() const {
        return rewards_.getGoldEffectFiles();
    }
    const std::deque<int32_t>& getGoldEffectValues() const {
        return rewards_.getGoldEffectValues();
    }

    /// The leave-battle confirmation while it is open, else null. Not owned: it is a child
    /// of this layer, and its close button clears the pointer.
    ConfirmLayer* getConfirmLayer() const;
    void setConfirmLayer(ConfirmLayer* dialog) override;
    /// The hourly reward panel opened over the battle, else null. Not owned: the panel
    /// clears it when it closes or pays.
    /// (A node here: the panel belongs to the screens above the battle.)
    reef::Node* getLingquLayer() const override;
    void setLingquLayer(reef::Node* panel) override;

    // --- Bound members of "GameLayer.ccbi" (null when the file lacks them) ---
    reef::Layer* getFishLayer() const { return ly_fish.get(); }
    reef::Layer* getFrontFishLayer() const { return ly_fish2.get(); }
    reef::Layer* getCannonLayer() const override { return layer_cannon.get(); }
    reef::Node* getPauseButton() const { return skills_.placeOf(SkillBar::Freeze); }
    reef::Node* getRapidButton() const { return skills_.placeOf(SkillBar::Rapid); }
    reef::Node* getViolentButton() const { return skills_.placeOf(SkillBar::Rage); }
    reef::Node* getLingquButton() const override { return lingqu_button.get(); }
    reef::Sprite* getCoinIcon() const override { return m_coin.get(); }
    reef::Node* getNumNode() const { return rewards_.getNumNode(); }
    void playCoinAnim() override;
    reef::Node* getCoinEffectNode() const { return rewards_.getCoinEffectNode(); }
    reef::Node* getZhuanpanEffectNode() const { return rewards_.getZhuanpanEffectNode(); }
    reef::Node* getTipsNode() const { return bossWarning_.getTipsNode(); }
    reef::Node* getUnlockNode() const { return unlockNode.get(); }
    reef::Node* getShuzi() const { return shuzi.get(); }
    reef::Node* getUnlockTipsNode() const { return cannonTip_.getUnlockTipsNode(); }
    reef::Node* getMission1Node() const override { return mission1Node.get(); }
    reef::Node* getMission2Node() const { return missions_.getMission2Node(); }
    reef::Node* getTexiaoNode() const { return skills_.getEffectHolder(); }
    reef::Node* getShuangbeiTxNode() const { return doubleMode_.getShuangbeiTxNode(); }
    reef::Node* getShuangbeiZiNode() const { return doubleMode_.getShuangbeiZiNode(); }
    reef::Node* getShuangbeiXiyinNode() const { return doubleMode_.getShuangbeiXiyinNode(); }
    reef::Sprite* getBackground() const { return sp_bg.get(); }
    reef::LabelTTF* getStageNameLabel() const { return stage_name.get(); }
    reef::Node* getGuideNode() const { return skills_.getGuideHolder(); }
    reef::Node* getLevelNode() const { return scoreBoard_.getLevelNode(); }
    reef::Node* getCoinRecoverNode() const { return scoreBoard_.getCoinRecoverNode(); }

private:
    /// A power button's sound, then whether the power may change now (not in double mode,
    /// with a toast saying so, and only with a cannon).
    bool powerMayChange();
    void scheduleBattleTimers();
    void buildSkillButtons();
    void setBackground(int look);
    void setStageTitle(const std::string& stageName);
    /// Whether this is the frontier stage with mission two still open.
    bool missionTwoOpen() const;
    /// The power number under the cannon.
    void showCannonPower();

    // Bound members, named as the scene file names them.
    reef::RefPtr<reef::Layer> ly_fish, ly_fish2, layer_cannon;
    reef::RefPtr<reef::MenuItemImage> bn_set, bn_exit;
    reef::RefPtr<reef::Node> lingqu_button;
    reef::RefPtr<reef::Sprite> m_coin;
    reef::RefPtr<reef::Node> coin_node, bullet_node;
    reef::RefPtr<reef::Node> unlockNode, shuzi, score_pos_node;
    reef::RefPtr<reef::Node> mission1Node;
    reef::RefPtr<reef::Sprite> sp_bg;
    reef::RefPtr<reef::LabelTTF> stage_name;
    reef::RefPtr<reef::Sprite> ui_exp;

    reef::RefArray<Bullet> bullets_;
    reef::RefArray<Fish> fishes_;
    reef::RefPtr<RollNumGroup> rollNumGroup_;
    reef::RefPtr<reef::SpriteBatchNode> commonBatchNode_;
    reef::RefPtr<reef::SpriteBatchNode> coinBatchNode_;
    reef::RefPtr<Cannon> cannon_;

    BulletCheck bulletCheck_;
    HitSparkPool hitSparks_;
    FishPathBook fishPaths_;
    int stageNumber_ = 0;
    StageInfo stageInfo_;
    FishSpawner spawner_;
    BossClock bossClock_;
    reef::Point aimPoint_;
    int holdTicks_ = 0;
    bool leaving_ = false;  ///< on its way to the title
    bool hitSoundCooling_ = false;
    // The panels over the battle are its children; these only watch them.
    reef::WeakRef<ConfirmLayer> confirmLayer_;
    reef::WeakRef<reef::Node> lingquLayer_;
    BattleRewards rewards_{*this};
    MissionTracker missions_{*this};
    CannonTip cannonTip_{*this};
    SkillBar skills_{*this};
    DoubleMode doubleMode_{*this};
    ScoreBoard scoreBoard_{*this};
    BossWarning bossWarning_{*this, skills_};
    BattleMenu menu_{*this};
};

class GameLayerBuilderLoad : public BuilderLoad<GameLayerBuilderLoad, GameLayer> {};
