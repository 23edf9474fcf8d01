/*
 * Creates a tip from its scene file, writes the coins and the state into its labels while it is
 * being built, and removes it when its close button is clicked. The reward panel adds the tip as
 * its own child.
 */
#include "Ui/Screens/LingquTips.h"

#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"

LingquTips* LingquTips::create() {
    return reef::createAutoreleased<LingquTips>();
}

LingquTips* LingquTips::createTips(int coins, const std::string& state) {
    // The callback holds the state text by reference, so it must not be kept beyond this call.
    // Inside it, tip->state is the label and plain state is the text to show.
    return SceneFile::createRoot<LingquTips>(
        "LingquTips.ccbi",
        {{"LingquTips", LingquTipsBuilderLoad::loader()},
         {"ModularLayer", ModularLayerLoader::loader()}},
        [coins, &state](LingquTips* tip) {
            if (tip->jinbishu)
                tip->jinbishu->setString(std::to_string(coins));
            if (tip->state && !state.empty())
                tip->state->setString(state);
        });
}

LingquTips::~LingquTips() {
    reef::log("~LingquTips");
}

void LingquTips::closeClick(reef::Ref*) {
    playButtonSound();
    auto alive = closePanel(*this);
}

bool LingquTips::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("jinbishu", jinbishu),
                                  SceneMember("state", state));
}

reef::MenuSelector LingquTips::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&LingquTips::closeClick)}});
}
