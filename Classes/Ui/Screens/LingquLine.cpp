/*
 * Builds a strip line from its scene file and binds its one node; the panel that adds it chooses
 * the look by running a sequence.
 */
#include "Ui/Screens/LingquLine.h"

#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"

LingquLine* LingquLine::create() {
    return reef::createAutoreleased<LingquLine>();
}

// Takes the same argument as the icon's factory, so buildStripPosition can create both kinds in
// the same way.
LingquLine* LingquLine::createWithDelegate(CcbMenuDelegate*) {
    return SceneFile::createRoot<LingquLine>("LingquLine.ccbi",
                                             {{"LingquLine", LingquLineBuilderLoad::loader()},
                                              {"ModularLayer", ModularLayerLoader::loader()}});
}

LingquLine::~LingquLine() {
    reef::log("~LingquLine");
}

bool LingquLine::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("rota_node", rota_node));
}
