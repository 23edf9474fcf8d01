// Shared by the actions that hold a list of actions (Sequence, Spawn).
#pragma once

#include <vector>

#include "reef/base/Log.h"
#include "reef/base/RefArray.h"
#include "reef/runtime/Action.h"

namespace reef {

/// The non-null entries of `actions`; each null one is reported under `owner`.
inline RefArray<FiniteTimeAction> collectActions(const char* owner,
                                                 const std::vector<FiniteTimeAction*>& actions) {
    RefArray<FiniteTimeAction> kept;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i])
            kept.pushBack(actions[i]);
        else
            log("%s: action %zu is null and is skipped", owner, i);
    }
    return kept;
}

/// Fresh copies of every entry, in order.
inline std::vector<FiniteTimeAction*> cloneActions(const RefArray<FiniteTimeAction>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

/// The reverse of every entry, in order; empty (with a log line) if one has no reverse.
inline std::vector<FiniteTimeAction*> reverseActions(const char* owner,
                                                     const RefArray<FiniteTimeAction>& actions) {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            log("%s: action %zu has no reverse", owner, reversed.size());
            return {};
        }
        reversed.push_back(back);
    }
    return reversed;
}

/// The vector of `actions`, for the creation functions that take a list.
inline std::vector<FiniteTimeAction*> toVector(const RefArray<FiniteTimeAction>& actions) {
    return {actions.begin(), actions.end()};
}

}  // namespace reef
