/*
 * Loads one cell of the check-in panel and connects it to its scene file. While the file is read,
 * the member "jinbishu" is bound to the field of that name and "buttonClick" resolves to the
 * inherited handler, so a press reaches the delegate with this cell as the sender.
 */
#include "DayCheckSprite.h"

#include "reef/base/Log.h"

DayCheckSprite* DayCheckSprite::create() {
    return reef::createAutoreleased<DayCheckSprite>();
}

DayCheckSprite* DayCheckSprite::createWithDelegate(CcbMenuDelegate* delegate) {
    return readButton<DayCheckSprite>(
        "DayCheckSprite.ccbi", {{"DayCheckSprite", DayCheckSpriteBuilderLoad::loader()}}, delegate);
}

DayCheckSprite::~DayCheckSprite() {
    reef::log("~DayCheckSprite");
}

bool DayCheckSprite::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    // The string must match the member name in the scene file; the field then holds a reference to
    // the node.
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("jinbishu", jinbishu));
}

reef::MenuSelector DayCheckSprite::onResolveMenuSelector(reef::Ref* target,
                                                         const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"buttonClick", reef::menuSelector(&DayCheckSprite::buttonClick)}});
}

reef::ControlHandler DayCheckSprite::onResolveControlSelector(reef::Ref* target,
                                                              const char* selectorName) {
    return SceneFile::resolveControl(this, target, selectorName, {});
}

void DayCheckSprite::onNodeLoaded(reef::Node*, reef::NodeLoader*) {}
