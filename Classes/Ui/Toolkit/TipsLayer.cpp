/*
 * Builds a toast from its scene file and ties its removal to the end of the animation.
 * createTipsLayer() reads the tree, which binds the label, and hooks complete() to the timeline
 * player; show() then sets the text and adds the toast to the parent.
 */
#include "Ui/Toolkit/TipsLayer.h"

#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"

TipsLayer* TipsLayer::create() {
    return reef::createAutoreleased<TipsLayer>();
}

TipsLayer* TipsLayer::createTipsLayer() {
    return SceneFile::createRoot<TipsLayer>("TipsLayer.ccbi",
                                            {{"TipsLayer", TipsLayerBuilderLoad::loader()},
                                             {"ModularLayer", ModularLayerLoader::loader()}},
                                            [](TipsLayer* toast) {
                                                // The player can be used here because createRoot
                                                // stores it before running these steps.
                                                toast->timelinePlayer_->setCompletedCallback(
                                                    toast,
                                                    reef::callSelector(&TipsLayer::complete));
                                            });
}

TipsLayer* TipsLayer::show(reef::Node* parent, const std::string& text) {
    if (!parent)
        return nullptr;
    TipsLayer* toast = createTipsLayer();
    if (!toast)
        return nullptr;
    // Null when the file marks no LabelTTF as "info"; the toast is still added, without this text.
    if (toast->getInfo())
        toast->getInfo()->setString(text);
    parent->addChild(toast);
    return toast;
}

TipsLayer::~TipsLayer() {
    reef::log("~TipsLayer");
}

void TipsLayer::complete() {
    // May drop the last reference, so nothing here touches the toast afterwards.
    removeFromParentAndCleanup(true);
}

bool TipsLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("info", info));
}
