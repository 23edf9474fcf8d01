/*
 * Runs several actions side by side on one target, for as long as the longest of them. Each update
 * turns the spawn's progress into elapsed time and then into each action's own progress. The flags
 * in finished_ run parallel to actions_: startWithTarget sizes and clears them, and update and
 * stop set them so that each action is stopped once per run.
 */
#include "reef/action/Spawn.h"

#include <algorithm>

#include "ActionList.h"
#include "reef/action/DelayTime.h"
#include "reef/action/Sequence.h"

namespace reef {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::create(const RefArray<FiniteTimeAction>& actions) {
    return create(toVector(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collectActions("Spawn", actions);
    float longest = 0;
    for (FiniteTimeAction* action : actions_)
        longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return create(cloneActions(actions_));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reverseActions("Spawn", actions_);
    // A list of another length cannot stand for the whole spawn, so the caller gets null.
    if (reversed.size() != actions_.size())
        return nullptr;
    // Played backwards, a shorter action ends with the spawn instead of starting with it.
    for (FiniteTimeAction*& action : reversed) {
        // With durations 1 and 3, the shorter action waits 2 first.
        float wait = duration_ - action->getDuration();
        if (wait > 0)
            action = Sequence::create(DelayTime::create(wait), action);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The flag is set before the call, so a nested stop skips this action.
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    float time = progress * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* action = actions_[i];
        // At duration 3 and progress 0.5, time is 1.5: a 1-second action gets 1 and finishes, a
        // 3-second one gets 0.5. A zero duration counts as finished, so it never divides.
        bool finished = progress >= 1 || time >= action->getDuration();
        action->update(finished ? 1.0f : time / action->getDuration());
        // The action may have removed the node or stopped this spawn: then nothing more runs.
        if (!target_)
            return;
        if (finished) {
            finished_[i] = true;
            action->stop();
        }
    }
}

}  // namespace reef
