/*
 * Builds a general animated button from a scene file and answers the reader's questions while it
 * loads. The file's "buttonClick" action resolves to the inherited buttonClick, which passes a
 * press on to the delegate.
 */
#include "CcbMenu.h"

#include "ModularLayer.h"
#include "reef/base/Log.h"

CcbMenu* CcbMenu::create() {
    return reef::createAutoreleased<CcbMenu>();
}

CcbMenu* CcbMenu::createWithNameAndDelegate(const char* file, CcbMenuDelegate* delegate) {
    // Both loaders are registered because the file may nest a ModularLayer inside the button. The
    // delegate is set by readButton once the root exists.
    return readButton<CcbMenu>(
        file,
        {{"CcbMenu", CcbMenuBuilderLoad::loader()}, {"ModularLayer", ModularLayerLoader::loader()}},
        delegate);
}

CcbMenu::~CcbMenu() {
    reef::log("~CcbMenu");
}

bool CcbMenu::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node);
}

reef::MenuSelector CcbMenu::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"buttonClick", reef::menuSelector(&CcbMenu::buttonClick)}});
}

reef::ControlHandler CcbMenu::onResolveControlSelector(reef::Ref* target,
                                                       const char* selectorName) {
    return SceneFile::resolveControl(this, target, selectorName, {});
}

void CcbMenu::onNodeLoaded(reef::Node*, reef::NodeLoader*) {}
