// The out-of-coins panel: shown when the player cannot pay, it points to the
// free coins of the hourly rewards and the daily check-in, and replaces itself
// by the chosen panel in the same parent.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/scene/Layer.h"

class EmptyLayer : public reef::Layer, public SceneFileRoot {
public:
    static EmptyLayer* create();
    /// Reads "EmptyLayer.ccbi" and plays "01": the panel, autoreleased and not yet added
    /// anywhere, or null.
    static EmptyLayer* createEmptyLayer();
    ~EmptyLayer() override;

    /// "closeClick": the panel goes.
    void closeClick(reef::Ref* sender);
    /// "lingquClick": the hourly reward panel takes its place.
    void lingquClick(reef::Ref* sender);
    /// "checkClick": the daily check-in panel takes its place while the network time is known.
    void checkClick(reef::Ref* sender);

    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
};

class EmptyLayerBuilderLoad : public BuilderLoad<EmptyLayerBuilderLoad, EmptyLayer> {};
