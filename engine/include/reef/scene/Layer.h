// A full-window node that can take touches and the back key.
//
// A layer with touches enabled registers with the touch dispatcher when it
// enters the stage and unregisters when it exits, so layers entering later
// are asked first at equal priority. Override registerWithTouchDispatcher()
// to register differently (a dialog registers swallowing at menu priority).
#pragma once

#include "reef/input/TouchDelegate.h"
#include "reef/scene/Node.h"

namespace reef {

enum class TouchMode {
    AllAtOnce,  ///< a standard handler: touchesBegan and friends
    OneByOne,   ///< a targeted handler: touchBegan and friends
};

class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate {
public:
    Layer() = default;
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    /// The priority used by the default registration.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    /// Called on entering the stage while touches are enabled.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    /// When on, keyBackClicked() is called on the back key while the layer is on stage.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace reef
