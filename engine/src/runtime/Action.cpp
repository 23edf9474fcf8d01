/*
 * Drives actions from start to end: startWithTarget rearms an action for reuse, step passes
 * progress to update, and an interval's last update gets exactly 1.
 */
#include "reef/runtime/Action.h"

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

bool ActionInterval::isDone() const {
    return elapsed_ + kEndTolerance >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first step ignores dt so that the action starts at 0: with duration 0.2 and steps of
    // 0.1, update gets 0, 0.5, then 1.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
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
