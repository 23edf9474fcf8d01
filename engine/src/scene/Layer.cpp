/*
 * Lets a node take touches and keypad events while it is running. On a running layer the setters
 * change the registration with the context's dispatcher at once; otherwise they store the choice
 * for onEnter to apply, and onExit takes the registrations back. Mode and priority are handed over
 * at registration, so changing either on a registered layer means removing it and adding it again.
 */
#include "reef/scene/Layer.h"

#include "reef/input/TouchDispatcher.h"
#include "reef/runtime/EngineContext.h"

namespace reef {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::~Layer() {
    // A layer destroyed without exiting (its parent never ran) must not stay registered.
    unregisterFromTouchDispatcher();
    getContext().getTouchDispatcher().removeKeypadDelegate(this);
}

bool Layer::init() {
    // The position then places the lower-left corner, while scaling and rotation still work about
    // the centre given by the anchor.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(getContext().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    if (!running_)
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode)
        return;
    touchMode_ = mode;
    if (touchEnabled_ && running_) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority)
        return;
    touchPriority_ = priority;
    if (touchEnabled_ && running_) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::OneByOne) {
        getContext().getTouchDispatcher().addTargetedDelegate(this, touchPriority_, true);
    } else {
        getContext().getTouchDispatcher().addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    // Both kinds are removed whatever the mode: setTouchMode has already stored the new mode when
    // it calls this, and the registration made under the old one has to go.
    getContext().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    getContext().getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled)
        return;
    keypadEnabled_ = enabled;
    if (!running_)
        return;
    if (enabled) {
        getContext().getTouchDispatcher().addKeypadDelegate(this);
    } else {
        getContext().getTouchDispatcher().removeKeypadDelegate(this);
    }
}

void Layer::onEnter() {
    // Registered before the children enter, so children are asked first at equal priority.
    if (touchEnabled_)
        registerWithTouchDispatcher();
    if (keypadEnabled_)
        getContext().getTouchDispatcher().addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Removal comes before Node::onExit, so the layer is off the dispatcher by the time its
    // children exit.
    if (touchEnabled_)
        unregisterFromTouchDispatcher();
    if (keypadEnabled_)
        getContext().getTouchDispatcher().removeKeypadDelegate(this);
    Node::onExit();
}

bool Layer::touchBegan(Touch*) {
    return false;
}

}  // namespace reef
