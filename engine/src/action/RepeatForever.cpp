#include "reef/action/RepeatForever.h"

#include "reef/base/Log.h"

namespace reef {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    inner_.reset(action);
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    if (!back) {
        log("RepeatForever: the repeated action has no reverse");
        return nullptr;
    }
    return create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Each round the frame reaches the end of starts the next one, with the time left over.
    while (target_ && inner_->isDone()) {
        float overrun = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-duration round waits for the next frame, or this loop would never end.
        if (inner_->getDuration() <= 0)
            return;
        inner_->step(0);
        if (target_ && overrun > 0)
            inner_->step(overrun);
        else
            return;
    }
}

}  // namespace reef
