/*
 * Builds the leave question from its scene file and reports the answer to the battle. The battle
 * is found as the dialog's parent, so the buttons reach it only when the dialog was added directly
 * to it. Both buttons close the panel and clear the battle's pointer; confirming then also asks
 * the battle to exit.
 */
#include "Ui/Battle/ConfirmLayer.h"

#include "App/Services/Texts.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"
#include "reef/scene/Layer.h"

ConfirmLayer* ConfirmLayer::create() {
    return reef::createAutoreleased<ConfirmLayer>();
}

ConfirmLayer* ConfirmLayer::createConfirmLayer(ConfirmLayerType type) {
    return SceneFile::createPanel<ConfirmLayer>(
        "ConfirmLayer.ccbi",
        {{"ConfirmLayer", ConfirmLayerBuilderLoad::loader()},
         {"ModularLayer", ModularLayerLoader::loader()}},
        [type](ConfirmLayer* dialog) {
            // The type has to be set before update(), which picks the text by it.
            dialog->type_ = type;
            dialog->update();
        });
}

ConfirmLayer::~ConfirmLayer() {
    reef::log("~ConfirmLayer");
}

// Does nothing until the "info" label has been bound.
void ConfirmLayer::update() {
    if (!info)
        return;
    switch (type_) {
        case ConfirmLeaveBattle:
            info->setString(Texts::tr("确认退出当前场景？"));
            break;
        case ConfirmLeaveUnfinishedMission:
            info->setString(Texts::tr("当前任务还未完成，是否退出？"));
            break;
    }
}

void ConfirmLayer::closeClick(reef::Ref*) {
    playButtonSound();
    // The parent is looked up before the panel closes, since a detached dialog has none. With any
    // other parent the cast gives null and the dialog merely closes.
    auto* battle = dynamic_cast<BattleContext*>(getParent());
    auto alive = closePanel(*this);
    if (battle)
        battle->setConfirmLayer(nullptr);
}

void ConfirmLayer::confirmClick(reef::Ref*) {
    playButtonSound();
    auto* battle = dynamic_cast<BattleContext*>(getParent());
    auto alive = closePanel(*this);
    if (battle)
        battle->setConfirmLayer(nullptr);  // no pointer outlives the question
    // type_ is still read after the close, which is why `alive` is held to the end of the method.
    // Types outside these two close the dialog without leaving.
    if (battle && (type_ == ConfirmLeaveBattle || type_ == ConfirmLeaveUnfinishedMission))
        battle->exitGameLayerSelect(0);
}

bool ConfirmLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("info", info));
}

// The names must match the selectors stored in "ConfirmLayer.ccbi", or the buttons would not reach
// these methods.
reef::MenuSelector ConfirmLayer::onResolveMenuSelector(reef::Ref* target,
                                                       const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"closeClick", reef::menuSelector(&ConfirmLayer::closeClick)},
         {"confirmClick", reef::menuSelector(&ConfirmLayer::confirmClick)}});
}
