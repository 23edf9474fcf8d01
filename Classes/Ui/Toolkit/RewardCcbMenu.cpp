/*
 * Reads the reward button through readButton, handing over loaders for the two game classes the
 * file may name, and takes the countdown label when the reader offers it by member name. Until
 * onAssignMember has bound that label, getDaojishi returns null.
 */
#include "Ui/Toolkit/RewardCcbMenu.h"

#include "Ui/Toolkit/ModularLayer.h"
#include "reef/base/Log.h"

RewardCcbMenu* RewardCcbMenu::create() {
    return reef::createAutoreleased<RewardCcbMenu>();
}

RewardCcbMenu* RewardCcbMenu::createWithDelegate(CcbMenuDelegate* delegate) {
    return readButton<RewardCcbMenu>("lingqu.ccbi",
                                     {{"RewardCcbMenu", RewardCcbMenuBuilderLoad::loader()},
                                      {"ModularLayer", ModularLayerLoader::loader()}},
                                     delegate);
}

RewardCcbMenu::~RewardCcbMenu() {
    reef::log("~RewardCcbMenu");
}

bool RewardCcbMenu::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("daojishi", daojishi));
}
