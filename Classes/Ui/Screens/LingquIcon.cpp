/*
 * Builds one reward icon from its scene file and binds its button and labels; the panel that
 * creates it sets the texts and the look.
 */
#include "Ui/Screens/LingquIcon.h"

#include "Ui/Toolkit/ModularLayer.h"
#include "reef/base/Log.h"

LingquIcon* LingquIcon::create() {
    return reef::createAutoreleased<LingquIcon>();
}

LingquIcon* LingquIcon::createWithDelegate(CcbMenuDelegate* delegate) {
    return readButton<LingquIcon>("LingquIcon.ccbi",
                                  {{"LingquIcon", LingquIconBuilderLoad::loader()},
                                   {"ModularLayer", ModularLayerLoader::loader()}},
                                  delegate);
}

LingquIcon::~LingquIcon() {
    reef::log("~LingquIcon");
}

// A label the scene file does not name stays null, so the panel tests getTime and getJinbishu
// before writing to them.
bool LingquIcon::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("menu", menu),
                                  SceneMember("timeNode", timeNode), SceneMember("time", time),
                                  SceneMember("jinbishu", jinbishu));
}
