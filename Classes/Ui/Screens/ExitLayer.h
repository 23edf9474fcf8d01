// The title screen's quit dialog: a modal dialog with two buttons. Closing it
// returns to the title screen; confirming ends the game.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class ExitLayer : public reef::Layer, public SceneFileRoot {
public:
    static ExitLayer* create();
    /// Reads "ExitLayer.ccbi": the dialog, autoreleased and not yet added anywhere, or null.
    /// The title screen adds it and keeps a pointer to it.
    static ExitLayer* createExitLayer();
    ~ExitLayer() override;

    /// "closeClick": back to the title screen; over any other screen nothing happens.
    void closeClick(reef::Ref* sender);
    /// "confirmClick": ends the director, and with it the game.
    void confirmClick(reef::Ref* sender);

    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;

private:
};

class ExitLayerBuilderLoad : public BuilderLoad<ExitLayerBuilderLoad, ExitLayer> {};
