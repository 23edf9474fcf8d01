/*
 * Pays and shows a stage's reward, then moves the player on. The reward is worked out from the
 * profile's stage id while the scene file loads, so updateStage(), which raises that id, has to
 * come after the read. The buttons work on the battle that is the panel's parent: one returns to
 * it, the other replaces its scene.
 */
#include "Ui/Screens/StageLayer.h"

#include "Data/GameData.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/scene/TransitionFade.h"

namespace {

constexpr const char* kStageResultFile = "StageLayer.ccbi";
constexpr float kNextStageFadeSeconds = 0.3f;

}  // namespace

StageLayer* StageLayer::create() {
    return reef::createAutoreleased<StageLayer>();
}

StageLayer* StageLayer::createStageLayer() {
    loadPanelFrames();
    return SceneFile::createRoot<StageLayer>(kStageResultFile,
                                             {{"StageLayer", StageLayerBuilderLoad::loader()},
                                              {"ModularLayer", ModularLayerLoader::loader()}});
}

StageLayer::~StageLayer() {
    reef::log("~StageLayer");
}

int StageLayer::stageReward(int curretStageId) {
    // Grows by 10 a stage from a base of 100: stage 1 pays 100, stage 5 pays (5 - 1) * 10 + 100 =
    // 140.
    return (curretStageId - 1) * 10 + 100;
}

void StageLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    followDesignSize(this, kStageResultFile);
    int reward = stageReward(GameData::getSharedGameData()->getCurretStageId());
    if (jinbishu) {
        NumSprite* amount = NumSprite::create(reward, NumberType::Plain, false);
        // The number takes its holder's anchor, so the scene file decides how the digits are
        // aligned.
        amount->setAnchorPoint(jinbishu->getAnchorPoint());
        jinbishu->addChild(amount);
    } else {
        // The player is paid all the same; only the amount has nowhere to be drawn.
        reef::log("StageLayer.ccbi has no \"jinbishu\": the reward of %d is paid undrawn", reward);
    }
    // Each load pays, so reading the file twice for one result would pay twice.
    GameData::getSharedGameData()->changeScore(reward);
}

void StageLayer::updateStage() {
    GameData* data = GameData::getSharedGameData();
    // On the last stage the id stays where it is, so this method does not push it past the stage
    // count. The quest counters are left alone too.
    if (data->getCurretStageId() == data->getStageCount()) {
        if (timelinePlayer_)
            timelinePlayer_->runSequence("last");
        data->setFinishStage(true);
        return;
    }
    data->increaceCurretStageId();
    // Both quest counters start again from zero for the new stage.
    data->setQuest1Number(0);
    data->setQuest2Number(0);
}

void StageLayer::closeClick(reef::Ref*) {
    playButtonSound();
    // The parent is read before closePanel(), which detaches the panel and leaves it without one.
    auto* battle = dynamic_cast<GameLayer*>(getParent());
    auto alive = closePanel(*this);
    if (battle)
        battle->updateMissionTips();
}

void StageLayer::nextClick(reef::Ref*) {
    playButtonSound();
    auto* battle = dynamic_cast<GameLayer*>(getParent());
    if (!battle || nextStageAsked_)
        return;
    // Counts from the battle's own stage, not the profile's, which updateStage() may already have
    // raised: from battle 4 this gives "5".
    std::string next = std::to_string(battle->getStageNumber() + 1);
    reef::Scene* nextBattle = GameLayer::scene(next.c_str());
    if (!nextBattle) {
        reef::log("stage %s: no battle to enter; the stage result stays", next.c_str());
        return;
    }
    // Set only once a battle exists, so a failed attempt can be tried again, while further taps
    // during the fade do not build another battle.
    nextStageAsked_ = true;
    reef::Director::getInstance()->replaceScene(
        reef::TransitionFade::create(kNextStageFadeSeconds, nextBattle));
}

bool StageLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("jinbishu", jinbishu));
}

reef::MenuSelector StageLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&StageLayer::closeClick)},
                                   {"nextClick", reef::menuSelector(&StageLayer::nextClick)}});
}
