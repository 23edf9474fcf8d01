// The battle screen. So far it holds only what its dialogs work on: the open
// leave-battle confirmation and the way out of the battle. The battle itself
// (its scene file, fish, cannon, timers and menus) grows from this class.
#pragma once

#include "reef/scene/Layer.h"

class ConfirmLayer;

class GameLayer : public reef::Layer {
public:
    static GameLayer* create();
    ~GameLayer() override;

    /// The leave-battle confirmation while it is open, else null. Not owned: it is a child
    /// of this layer, and its close button clears the pointer.
    ConfirmLayer* getConfirmLayer() const { return confirmLayer_; }
    void setConfirmLayer(ConfirmLayer* dialog) { confirmLayer_ = dialog; }

    /// Leaves the battle through a 0.3 s fade through black.
    void exitGameLayerSelect(float dt);

private:
    ConfirmLayer* confirmLayer_ = nullptr;
};
