#include "reef/action/Action.h"

#include <algorithm>

namespace reef {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    // A zero duration would divide by zero; such an action completes on its first step.
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    float progress = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
    if (duration_ <= 0)
        elapsed_ = 0;  // isDone() compares elapsed with a zero duration
    update(std::clamp(progress, 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace reef
