/*
 * Fills the mission panel once, while it is being created, from the battle's stage and the caught
 * counts in the game data. createMissionLayer stores the battle and calls update, which draws the
 * reward and then the two cards through addCard. The first card's result decides how the second
 * one looks, so their order matters. The close button and the optional timer both end in
 * closeClick.
 */
#include "Ui/Screens/MissionLayer.h"

#include "App/Services/Texts.h"
#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/SwimmingFish.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/FitLook.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TextFormat.h"
#include "reef/base/Log.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Sprite.h"

namespace {

// Children of a mission card, by tag.
constexpr int kNumberImageTag = 0;
constexpr int kCardFishHolderTag = 1;
/// The largest side a fish keeps in the card's round window, in the fish holder's points
/// (the holder is drawn at half size).
constexpr float kFishWindowSide = 140;
constexpr int kProgressTag = 2;
constexpr int kTargetTag = 3;

// What addCard needs for one card; the pointers are borrowed for the call. A null fish leaves the
// round window empty. The mission runs while progress is below target: 3 of 5 is under way, 5 of 5
// is finished.
struct Mission {
    reef::Node* holder;
    const char* numberFrame;
    const FishInfo* fish;
    int target;
    int progress;
};

void setLabel(reef::Node* card, int tag, const std::string& text) {
    // A child that is absent or is not a label is skipped, so a changed scene file loses the text
    // but does not stop the card.
    if (auto* label = dynamic_cast<reef::LabelTTF*>(card->getChildByTag(tag)))
        label->setString(text);
}

// Draws one card; returns whether the mission is still under way.
bool addCard(const Mission& mission, bool earlierUnfinished) {
    SceneLook look = SceneLook::read("MissionSprite.ccbi");
    reef::Node* card = look.root.get();
    reef::TimelinePlayer* player = look.timeline.get();
    // Even when no card can be drawn the true state is returned, because the next card's look
    // depends on it.
    if (!card || !mission.holder)
        return mission.progress < mission.target;
    mission.holder->addChild(card);
    if (auto* image = dynamic_cast<reef::Sprite*>(card->getChildByTag(kNumberImageTag))) {
        if (reef::SpriteFrame* frame =
                reef::SpriteFrameCache::getInstance()->spriteFrameByName(mission.numberFrame))
            image->setDisplayFrame(frame);
    }
    if (mission.fish)
        fitLook(addSwimmingFish(card->getChildByTag(kCardFishHolderTag), mission.fish->model),
                kFishWindowSide);
    bool running = mission.progress < mission.target;
    // Of the running missions, the first unfinished one gets "select" and a later one "nomal".
    // With 3/5 and 0/4 the cards show "select" and "nomal"; at 5/5 the first turns to "finish" and
    // the second to "select". The count and target texts are written just for running missions.
    if (running) {
        if (player)
            player->runSequence(earlierUnfinished ? "nomal" : "select");
        setLabel(card, kProgressTag, formatText("%d/%d", mission.progress, mission.target));
        setLabel(card, kTargetTag, formatText(Texts::tr("捕获目标鱼%d条"), mission.target));
    } else if (player) {
        player->runSequence("finish");
    }
    return running;
}

}  // namespace

MissionLayer* MissionLayer::create() {
    return reef::createAutoreleased<MissionLayer>();
}

MissionLayer* MissionLayer::createMissionLayer(GameLayer* battle, bool autoClose) {
    loadPanelFrames();
    return SceneFile::createPanel<MissionLayer>(
        "MissionLayer.ccbi",
        {{"MissionLayer", MissionLayerBuilderLoad::loader()},
         {"ModularLayer", ModularLayerLoader::loader()}},
        [battle, autoClose](MissionLayer* panel) {
            // Must be set before update, which draws no cards without a battle.
            panel->battle_ = battle;
            panel->update();
            if (autoClose)
                panel->scheduleOnce(reef::scheduleSelector(&MissionLayer::autoClose),
                                    kAutoCloseDelay);
        });
}

MissionLayer::~MissionLayer() {
    reef::log("~MissionLayer");
}

// Adds children without clearing the holders, so a second call on the same panel would draw over
// the first.
void MissionLayer::update() {
    GameData* data = GameData::getSharedGameData();
    if (jinbishu) {
        NumSprite* reward = NumSprite::create(StageLayer::stageReward(data->getCurretStageId()),
                                              NumberType::Plain, false);
        // Taking over the holder's anchor point lets the scene file decide how the number is
        // aligned.
        reward->setAnchorPoint(jinbishu->getAnchorPoint());
        jinbishu->addChild(reward);
    }
    if (!battle_)
        return;
    const StageInfo& stage = battle_->getStageInfo();
    bool firstRunning = addCard({mission1.get(), "f_new_renwu1.PNG", stage.quest1Fish,
                                 stage.quest1Num, data->getQuest1Number()},
                                false);
    addCard({mission2.get(), "f_new_renwu2.PNG", stage.quest2Fish, stage.quest2Num,
             data->getQuest2Number()},
            firstRunning);
}

void MissionLayer::autoClose(float) {
    // The timer takes the button's path, click sound included; closeClick ignores its sender, so
    // null will do.
    closeClick(nullptr);
}

void MissionLayer::closeClick(reef::Ref*) {
    playButtonSound();
    auto alive = closePanel(*this);
}

bool MissionLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("jinbishu", jinbishu),
                                  SceneMember("mission1", mission1),
                                  SceneMember("mission2", mission2));
}

reef::MenuSelector MissionLayer::onResolveMenuSelector(reef::Ref* target,
                                                       const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&MissionLayer::closeClick)}});
}
