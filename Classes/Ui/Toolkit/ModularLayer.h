// The colour layer behind a dialog's content that makes the dialog modal:
// while it and its parent are visible it swallows every touch that begins
// inside its rectangle. It sits at the menu priority, and the dialog's buttons
// enter the stage after it, so they are still asked first.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "reef/ccb/LayerColorLoader.h"
#include "reef/scene/LayerColor.h"

class ModularLayer : public reef::LayerColor {
public:
    /// A new, initialised layer, autoreleased (its scene file sets colour, opacity and size).
    static ModularLayer* create();
    ~ModularLayer() override;

    /// Claims (and so swallows) a touch inside the layer while it and its parent are visible.
    bool touchBegan(reef::Touch* touch) override;
    /// A targeted handler at the menu priority that swallows what it claims.
    void registerWithTouchDispatcher() override;
    /// A colour layer that takes touches.
    bool init() override;
};

class ModularLayerLoader
    : public BuilderLoad<ModularLayerLoader, ModularLayer, reef::LayerColorLoader> {};
