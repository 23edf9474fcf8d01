/*
 * Builds a day's cell from its scene file through readButton, which also receives the delegate for
 * its clicks. Loading binds the "jinbishu" node, into which the check-in panel later puts the coin
 * number.
 */
#include "Ui/Screens/DayCheckSprite.h"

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
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("jinbishu", jinbishu));
}
