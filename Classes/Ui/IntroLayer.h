// The title screen. So far it holds only what its exit dialog works on; the
// stage list, the profile display and the title's buttons grow from this class.
#pragma once

#include "reef/scene/Layer.h"

class ExitLayer;

class IntroLayer : public reef::Layer {
public:
    static IntroLayer* create();
    ~IntroLayer() override;

    /// The quit dialog while it is open, else null. Not owned: it is a child of this layer,
    /// and its close button clears the pointer.
    ExitLayer* getExitLayer() const { return exitLayer_; }
    void setExitLayer(ExitLayer* dialog) { exitLayer_ = dialog; }

private:
    ExitLayer* exitLayer_ = nullptr;
};
