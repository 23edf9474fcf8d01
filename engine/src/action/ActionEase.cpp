/*
 * Plays another interval action along a curve: the wrapper keeps the time, and update() sends its
 * progress through ease() before handing it on. The inner action's step() is not used, so start
 * and stop are forwarded by hand.
 */
#include "reef/action/ActionEase.h"

#include "reef/base/Log.h"

namespace reef {

ActionEase* ActionEase::create(ActionInterval* action, EaseKind kind, float parameter) {
    return createAutoreleased<ActionEase>(action, kind, parameter);
}

bool ActionEase::init(ActionInterval* action, EaseKind kind, float parameter) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    // The wrapper takes the inner action's duration below, so both cover the same span.
    inner_.reset(action);
    kind_ = kind;
    parameter_ = parameter;
    return initWithDuration(action->getDuration());
}

ActionEase* ActionEase::clone() const {
    return create(inner_->clone(), kind_, parameter_);
}

ActionInterval* ActionEase::reversedInner() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    if (!back)
        log("ActionEase: the eased action has no reverse");
    return back;
}

// Turns round both the action and its curve; null if the action has no reverse.
ActionEase* ActionEase::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? create(back, easing::reversed(kind_), parameter_) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Lets the inner action clean up too.
void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    inner_->update(ease(kind_, progress, parameter_));
}

}  // namespace reef
