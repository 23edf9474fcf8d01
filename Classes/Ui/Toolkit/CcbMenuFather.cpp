/*
 * Connects the scene file's "buttonClick" action to the delegate, passing the button itself along
 * so that one delegate can serve several buttons and tell them apart.
 */
#include "Ui/Toolkit/CcbMenuFather.h"

#include "reef/base/Log.h"

CcbMenuFather::~CcbMenuFather() {
    reef::log("~CcbMenuFather");
}

void CcbMenuFather::buttonClick(reef::Ref*) {
    delegate_.tell([this](CcbMenuDelegate& delegate) { delegate.ccbMenuClick(this); });
}

reef::MenuSelector CcbMenuFather::onResolveMenuSelector(reef::Ref* target,
                                                        const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"buttonClick", reef::menuSelector(&CcbMenuFather::buttonClick)}});
}
