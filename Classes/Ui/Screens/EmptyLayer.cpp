/*
 * Offers a player without coins two ways to get some. Each button that opens another panel first
 * notes the parent, then closes this one and adds the new panel to that same parent. It works over
 * the battle as well as over other layers; only a battle is also told about the hourly panel.
 */
#include "Ui/Screens/EmptyLayer.h"

#include "App/Services/Texts.h"
#include "Data/GameData.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"

EmptyLayer* EmptyLayer::create() {
    return reef::createAutoreleased<EmptyLayer>();
}

EmptyLayer* EmptyLayer::createEmptyLayer() {
    loadPanelFrames();
    return SceneFile::createPanel<EmptyLayer>("EmptyLayer.ccbi",
                                              {{"EmptyLayer", EmptyLayerBuilderLoad::loader()},
                                               {"ModularLayer", ModularLayerLoader::loader()}},
                                              [](EmptyLayer* panel) {
                                                  // The opening sequence is skipped when the file
                                                  // brought no timeline player.
                                                  if (panel->timelinePlayer_)
                                                      panel->timelinePlayer_->runSequence("01");
                                              });
}

EmptyLayer::~EmptyLayer() {
    reef::log("~EmptyLayer");
}

void EmptyLayer::closeClick(reef::Ref*) {
    playButtonSound();
    auto alive = closePanel(*this);
}

void EmptyLayer::lingquClick(reef::Ref*) {
    playButtonSound();
    // The parent has to be read before closing, since the new panel is added to it afterwards.
    reef::Node* parent = getParent();
    auto alive = closePanel(*this);
    LingquLayer* panel = LingquLayer::createLingquLayer();
    // This panel is already closed here, so if the new one cannot be made, the player is simply
    // back at the parent.
    if (!parent || !panel)
        return;
    // The battle keeps its own pointer to the hourly panel, so it is told before the panel is
    // added.
    if (auto* battle = dynamic_cast<GameLayer*>(parent))
        battle->setLingquLayer(panel);
    parent->addChild(panel);
}

void EmptyLayer::checkClick(reef::Ref*) {
    playButtonSound();
    GameData* data = GameData::getSharedGameData();
    // A network time of 0 means that none is known. This is tested before closing, so the panel
    // stays open under the tip and the other offers remain usable.
    if (data->getNetTime() == 0) {
        TipsLayer::show(this, Texts::tr("只有在联网状态下才能领取签到奖励！"));
        return;
    }
    reef::Node* parent = getParent();
    auto alive = closePanel(*this);
    DayCheckLayer* panel =
        DayCheckLayer::createDayCheckLayer(data->getCheckIndex(), data->isGetCheckReward());
    if (parent && panel)
        parent->addChild(panel);
}

reef::MenuSelector EmptyLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&EmptyLayer::closeClick)},
                                   {"lingquClick", reef::menuSelector(&EmptyLayer::lingquClick)},
                                   {"checkClick", reef::menuSelector(&EmptyLayer::checkClick)}});
}
