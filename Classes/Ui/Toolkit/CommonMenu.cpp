/*
 * Builds a list card from a scene file and passes taps on its button to a delegate. While the file
 * is read, its button is bound to m_button and its "buttonClick" action to the method that tells
 * the delegate which card was tapped.
 */
#include "Ui/Toolkit/CommonMenu.h"

#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"

CommonMenu* CommonMenu::create() {
    return reef::createAutoreleased<CommonMenu>();
}

CommonMenu* CommonMenu::createWithNameAndDelegate(const char* fileName,
                                                  CommonMenuDelegate* delegate) {
    return SceneFile::createRoot<CommonMenu>(
        fileName,
        {{"CommonMenu", CommonMenuBuilderLoad::loader()},
         {"ScrolButton", ScrolButtonLoader::loader()}},
        [delegate](CommonMenu* card) { card->setDelegate(delegate); });
}

CommonMenu::~CommonMenu() {
    reef::log("~CommonMenu");
}

// The event type is not examined, so the events set for this action in the scene file decide what
// counts as a tap.
void CommonMenu::buttonClick(reef::Ref*, reef::ControlEvent) {
    delegate_.tell([this](CommonMenuDelegate& delegate) { delegate.commonMenuClick(this); });
}

bool CommonMenu::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("m_button", m_button));
}

reef::ControlHandler CommonMenu::onResolveControlSelector(reef::Ref* target,
                                                          const char* selectorName) {
    return SceneFile::resolveControl(
        this, target, selectorName,
        {{"buttonClick", reef::controlSelector(&CommonMenu::buttonClick)}});
}
