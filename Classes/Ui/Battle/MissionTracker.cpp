/*
 * Counts kills toward the two missions of a stage and redraws the tips that show their progress.
 * The counts live in the shared GameData, while the asked numbers and fish come from the battle's
 * StageInfo. updateMission changes a count, asks the battle for the mission layer when a mission
 * is completed, then has updateMissionTips rebuild the tips from scratch. The tips appear only
 * once both holders are bound.
 */
#include "Ui/Battle/MissionTracker.h"

#include <algorithm>

#include <string>

#include "App/Services/Texts.h"
#include "Core/SceneLook.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Data/StageInfo.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "Ui/Toolkit/FitLook.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/scene/LabelTTF.h"

namespace {

void setLabel(reef::Node* parent, int tag, const std::string& text) {
    // A null parent, a missing child or a child of another type all end as a null label, and the
    // call does nothing.
    if (auto* label = dynamic_cast<reef::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr))
        label->setString(text);
}

}  // namespace

int MissionTracker::stageReward(int currentStage) {
    // Stage 1 gives 100 and each later stage 10 more, so stage 5 gives 140.
    return (currentStage - 1) * 10 + 100;
}

bool MissionTracker::lastStageFinished() const {
    GameData* data = GameData::getSharedGameData();
    return data->isFinishStage() && battle_.getStageNumber() == data->getStageCount();
}

bool MissionTracker::counts() const {
    // Replaying a stage below the current one leaves the mission counts untouched.
    return battle_.getStageNumber() >= GameData::getSharedGameData()->getCurretStageId() &&
           !lastStageFinished();
}

void MissionTracker::updateMission(const FishInfo* kind) {
    // A null kind must stop here, because the pointer comparison below would match it to a mission
    // whose fish is null.
    if (!counts() || !kind)
        return;
    GameData* data = GameData::getSharedGameData();
    const StageInfo& stage = battle_.getStageInfo();
    if (data->getQuest1Number() < stage.quest1Num) {
        // Returning here keeps the missions in order: while mission one is open, a kill of mission
        // two's fish counts for nothing.
        if (kind != stage.quest1Fish)
            return;
        data->setQuest1Number(data->getQuest1Number() + 1);
        // The count rises by one and this branch closes once it reaches the target, so equality
        // holds on just the completing kill. With 5 asked, that is the step from 4 to 5.
        if (data->getQuest1Number() == stage.quest1Num)
            battle_.addMissionLayer();
        updateMissionTips();
    } else if (data->getQuest2Number() < stage.quest2Num && kind == stage.quest2Fish) {
        data->setQuest2Number(data->getQuest2Number() + 1);
        if (data->getQuest2Number() == stage.quest2Num)
            battle_.addMissionLayer();
        updateMissionTips();
    }
}

void MissionTracker::updateMissionTips() {
    reef::Node* first = battle_.getMission1Node();
    reef::Node* second = secondMissionHolder_.get();
    if (!first || !second)
        return;
    // Both holders are emptied before any case is chosen, so old tips do not pile up and a
    // finished last stage shows none.
    first->removeAllChildren();
    second->removeAllChildren();
    if (lastStageFinished())
        return;
    GameData* data = GameData::getSharedGameData();
    const StageInfo& stage = battle_.getStageInfo();
    // The order of the cases matters: a replayed stage must be caught first, since the counts in
    // GameData belong to the current stage. Once mission one is done, mission two moves into the
    // first holder and the second stays empty; until then it waits there with the "lock" sequence.
    if (battle_.getStageNumber() < data->getCurretStageId()) {
        addRewardTip(kNextStageTip, "next");
    } else if (data->getQuest1Number() >= stage.quest1Num &&
               data->getQuest2Number() >= stage.quest2Num) {
        addRewardTip(kRewardTip, "nomal");
    } else if (data->getQuest1Number() >= stage.quest1Num) {
        addMissionTip(first, "nomal", "任务二", data->getQuest2Number(), stage.quest2Num,
                      stage.quest2Fish);
    } else {
        addMissionTip(first, "nomal", "任务一", data->getQuest1Number(), stage.quest1Num,
                      stage.quest1Fish);
        addMissionTip(second, "lock", "任务二", data->getQuest2Number(), stage.quest2Num,
                      stage.quest2Fish);
    }
}

void MissionTracker::addMissionTip(reef::Node* holder, const char* sequence, const char* title,
                                   int done, int asked, const FishInfo* fish) {
    CcbMenu* tip =
        CcbMenu::createWithNameAndDelegate("MissionTips.ccbi", &battle_.getMenuDelegate());
    if (!tip)
        return;
    // The anchor comes from the first holder even when the tip goes into the second;
    // updateMissionTips has already checked that the first exists.
    tip->setAnchorPoint(battle_.getMission1Node()->getAnchorPoint());
    holder->addChild(tip, tip->getZOrder(), kMissionTip);
    if (tip->getTimelinePlayer())
        tip->getTimelinePlayer()->runSequence(sequence);
    reef::Node* card = tip->getChildByTag(0);
    setLabel(card, 0, Texts::tr(title));
    setLabel(card, 1, std::to_string(done) + "/" + std::to_string(asked));
    reef::Node* picture = card ? card->getChildByTag(2) : nullptr;
    // Without a picture slot or a fish the tip still stands, with its title and count but no icon.
    if (!picture || !fish)
        return;
    SceneLook model = SceneLook::read(fish->model.c_str());
    if (!model)
        return;
    if (model.timeline)
        model.timeline->runSequence("beat");
    model.root->setAnchorPoint(picture->getAnchorPoint());
    fitIcon(model.root.get());
    picture->addChild(model.root.get());
}

// The tip's round slot shows small fry and bosses alike: a look wider or taller than the
// slot's icon size is scaled down to it, so a boss does not cover the tip's labels.
void MissionTracker::fitIcon(reef::Node* look) {
    fitLook(look, kIconSize);
}

void MissionTracker::addRewardTip(int tag, const char* sequence) {
    CcbMenu* tip =
        CcbMenu::createWithNameAndDelegate("RewardTips.ccbi", &battle_.getMenuDelegate());
    if (!tip)
        return;
    reef::Node* holder = battle_.getMission1Node();
    tip->setAnchorPoint(holder->getAnchorPoint());
    holder->addChild(tip, tip->getZOrder(), tag);
    if (tip->getTimelinePlayer())
        tip->getTimelinePlayer()->runSequence(sequence);
    // Only the reward tip carries an amount, worked out from the current stage: 120 for stage 3.
    if (tag == kRewardTip)
        setLabel(tip->getChildByTag(0), 0,
                 std::to_string(stageReward(GameData::getSharedGameData()->getCurretStageId())));
}

bool MissionTracker::bindMember(const char* name, reef::Node* node) {
    // Binds the second holder only; the first is reached through the battle.
    return SceneFile::bindNamed(name, node, SceneMember("mission2Node", secondMissionHolder_));
}
