/*
 * Runs actions one after another on a single timeline. init() records where each action ends, and
 * update() starts, advances and stops them in order, keeping its place in current_ and
 * currentStarted_.
 */
#include "reef/action/Sequence.h"

#include <algorithm>

#include "ActionList.h"

namespace reef {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(const RefArray<FiniteTimeAction>& actions) {
    return create(toVector(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collectActions("Sequence", actions);
    ends_.clear();
    float end = 0;
    for (FiniteTimeAction* action : actions_) {
        end += action->getDuration();
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3.
        ends_.push_back(end);
    }
    return initWithDuration(end);
}

Sequence* Sequence::clone() const {
    return create(cloneActions(actions_));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reverseActions("Sequence", actions_);
    // A shorter list means some action has no reverse; an empty sequence still passes.
    if (reversed.size() != actions_.size())
        return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_) {
        // Cleared before the call, so a nested stop() does not stop the action twice.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    float time = progress * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // Testing progress as well keeps rounding in `time` from leaving the last action
        // unfinished. A zero-duration action counts as finished when reached, so the division
        // below never sees zero.
        bool finished = progress >= 1 || time >= ends_[current_];
        float begin = ends_[current_] - action->getDuration();
        action->update(finished ? 1.0f
                                : std::clamp((time - begin) / action->getDuration(), 0.0f, 1.0f));
        // The action may have removed the node or stopped this sequence: then nothing more runs.
        if (!target_ || !finished)
            return;
        currentStarted_ = false;
        action->stop();
        ++current_;
    }
}

}  // namespace reef
