/*
 * Runs an action a number of times within one interval. update() turns overall progress into
 * rounds and starts, finishes and stops the inner action for each. Null is refused in create(),
 * because init() reads the action's duration.
 */
#include "reef/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "reef/base/Log.h"

namespace reef {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_.reset(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    if (!back) {
        log("Repeat: the repeated action has no reverse");
        return nullptr;
    }
    return create(back, times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finishedRounds_ = 0;
    roundStarted_ = false;
}

// The inner action is stopped only if a round is open, so it is not stopped twice.
void Repeat::stop() {
    if (roundStarted_) {
        roundStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    float rounds = progress * static_cast<float>(times_);
    // The number of rounds that must be complete by now. With 3 times and progress 0.5, rounds is
    // 1.5 and due is 1: the first round is brought to its end, the second starts and gets 0.5. A
    // long frame still runs each skipped round to its end.
    unsigned due = progress >= 1 ? times_ : std::min(static_cast<unsigned>(rounds), times_);
    while (finishedRounds_ < times_) {
        if (!roundStarted_) {
            inner_->startWithTarget(target_);
            roundStarted_ = true;
        }
        bool finished = finishedRounds_ < due;
        inner_->update(finished ? 1.0f : rounds - static_cast<float>(finishedRounds_));
        // The action may have removed the node or stopped this repeat: then nothing more runs.
        if (!target_ || !finished)
            return;
        roundStarted_ = false;
        inner_->stop();
        ++finishedRounds_;
    }
}

}  // namespace reef
