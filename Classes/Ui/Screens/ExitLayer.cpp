/*
 * Asks whether to quit the game. Confirming ends the director; closing removes the dialog and
 * clears the title's pointer to it. That pointer is what the title's back key tests, so the two
 * must change together.
 */
#include "Ui/Screens/ExitLayer.h"

#include "Ui/Screens/IntroLayer.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"

ExitLayer* ExitLayer::create() {
    return reef::createAutoreleased<ExitLayer>();
}

ExitLayer* ExitLayer::createExitLayer() {
    return SceneFile::createPanel<ExitLayer>("ExitLayer.ccbi",
                                             {{"ExitLayer", ExitLayerBuilderLoad::loader()},
                                              {"ModularLayer", ModularLayerLoader::loader()}});
}

ExitLayer::~ExitLayer() {
    reef::log("~ExitLayer");
}

void ExitLayer::closeClick(reef::Ref*) {
    playButtonSound();
    // The title is looked up through the parent while the dialog is still attached.
    auto* title = dynamic_cast<IntroLayer*>(getParent());
    if (!title)
        return;
    auto alive = closePanel(*this);
    // Left set, this pointer would make IntroLayer::keyBackClicked return early, and the dialog
    // could not be opened again.
    title->setExitLayer(nullptr);
}

void ExitLayer::confirmClick(reef::Ref*) {
    playButtonSound();
    reef::Director::getInstance()->end();
}

reef::MenuSelector ExitLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&ExitLayer::closeClick)},
                                   {"confirmClick", reef::menuSelector(&ExitLayer::confirmClick)}});
}
