/*
 * Runs the hourly reward button and answers presses on the cannon and mission tips, leaving
 * panels, scenes and the cannon to the BattleContext. updateLingqu builds the button and records
 * in lingquPending_ whether it is counting down; refreshLingquCountdown then keeps the text
 * current and ends that state once. The press handlers choose their action by the tag of the tip
 * shown and ignore tags they do not know.
 */
#include "Ui/Battle/BattleMenu.h"

#include <string>

#include "Core/Cannon.h"
#include "Data/GameData.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Battle/BattlePanels.h"
#include "Ui/Battle/CannonTip.h"
#include "Ui/Battle/MissionTracker.h"
#include "Ui/Toolkit/RewardCcbMenu.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/scene/TransitionFade.h"

namespace {

constexpr float kStageFadeSeconds = 0.3f;

}  // namespace

void BattleMenu::updateLingqu() {
    reef::Node* holder = battle_.getLingquButton();
    if (!holder)
        return;
    holder->removeAllChildren();
    RewardCcbMenu* button = RewardCcbMenu::createWithDelegate(&battle_.getMenuDelegate());
    if (!button)
        return;
    button->setAnchorPoint(holder->getAnchorPoint());
    // The tag 1 given here is how refreshLingquCountdown finds the button again.
    holder->addChild(button, 1, 1);
    GameData* data = GameData::getSharedGameData();
    // The slot of the clock's hour has been claimed: the button counts down to the next.
    lingquPending_ = data->getHourRewardsIndex() >= data->getCurrentHourSlot();
    if (button->getTimelinePlayer())
        button->getTimelinePlayer()->runSequence(lingquPending_ ? "daojishi" : "lingqu");
    if (lingquPending_ && button->getDaojishi())
        button->getDaojishi()->setString(data->getCoolTime());
}

// While the wait lasts, the button and an open panel get the same text. On the first step after
// it, the cleared lingquPending_ makes the switch to "lingqu" happen once; without the flag the
// sequence would restart on every step.
void BattleMenu::refreshLingquCountdown() {
    GameData* data = GameData::getSharedGameData();
    reef::Node* holder = battle_.getLingquButton();
    // Null when the holder is missing or updateLingqu could not build a button; the panel is still
    // updated then.
    auto* button = dynamic_cast<RewardCcbMenu*>(holder ? holder->getChildByTag(1) : nullptr);
    reef::Node* panel = battle_.getLingquLayer();
    if (data->isCool()) {
        std::string left = data->getCoolTime();
        if (button && button->getDaojishi())
            button->getDaojishi()->setString(left);
        if (panel)
            BattlePanels::showHourlyCountdown(*panel, left);
    } else if (lingquPending_) {
        lingquPending_ = false;
        if (button && button->getTimelinePlayer())
            button->getTimelinePlayer()->runSequence("lingqu");
        if (panel)
            BattlePanels::showHourlyReady(*panel);
    }
}

void BattleMenu::openLingquPanel() {
    // A panel that could not be built leaves the registered one as it was.
    if (reef::Node* panel = battle_.openPanel(BattleContext::Panel::Hourly))
        battle_.setLingquLayer(panel);
}

void BattleMenu::cannonTipPressed(int tag) {
    if (tag == CannonTip::kRaisePower) {
        if (battle_.isDoubleActive()) {
            battle_.showTips("双倍期间不能切换炮倍！");
            return;
        }
        if (Cannon* cannon = battle_.getCannon())
            cannon->addScoreIndex();
        // Runs after the power has been raised, so that the number redrawn is the new one.
        battle_.updateCannon();
        battle_.updateUnlockTips();
    } else if (tag == CannonTip::kUnlock) {
        if (battle_.isDoubleActive()) {
            battle_.showTips("双倍期间不能解锁炮！");
            return;
        }
        battle_.openPanel(BattleContext::Panel::Unlock);
    }
}

void BattleMenu::missionTipPressed(int tag) {
    int stage = battle_.getStageNumber();
    if (tag == MissionTracker::kNextStageTip) {
        if (nextStageAsked_)
            return;
        // Stages are named by their number, so from stage 3 this asks for "4".
        std::string next = std::to_string(stage + 1);
        reef::Scene* nextBattle = battle_.stageScene(next);
        // Returns with nextStageAsked_ still false, so a later press can try again.
        if (!nextBattle) {
            reef::log("stage %s: no battle to enter; the battle goes on", next.c_str());
            return;
        }
        nextStageAsked_ = true;
        reef::Director::getInstance()->replaceScene(
            reef::TransitionFade::create(kStageFadeSeconds, nextBattle));
    } else if (tag == MissionTracker::kRewardTip) {
        reef::Analytics::getInstance()->finishLevel(std::to_string(stage));
        battle_.openPanel(BattleContext::Panel::StageResult);
    } else if (tag == MissionTracker::kMissionTip) {
        battle_.openPanel(BattleContext::Panel::Missions);
    }
}
