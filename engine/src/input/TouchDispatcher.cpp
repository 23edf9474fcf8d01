/*
 * Delivers touches and keys to registered delegates. Targeted handlers come first, asked about one
 * touch at a time in ascending priority; one that claims a touch in touchBegan() gets its later
 * phases, and a swallowing one hides it from the handlers after it. Standard handlers then get
 * what remains as a group. dispatching_ counts nested deliveries: while it is above zero, new
 * touch delegates wait in pending lists and removed ones are set to null, and applyPending()
 * settles both when the outermost delivery returns. Delegates are raw pointers, so one must be
 * removed before it is destroyed.
 */
#include "reef/input/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "reef/base/Ref.h"
#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDelegate.h"

namespace reef {

struct TouchDispatcher::TargetedHandler {
    TargetedTouchDelegate* delegate;  // null once removed during a dispatch
    int priority;
    bool swallows;
    // Touches this delegate accepted in touchBegan(); the later phases of other touches do not
    // reach it.
    std::set<Touch*> claimed;
};

struct TouchDispatcher::StandardHandler {
    StandardTouchDelegate* delegate;
    int priority;
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// Keeps the list in ascending priority, so lower numbers are asked first. Adding 0 to -1, 0, 5
// puts it ahead of the old 0. A delegate already in the list stays as it is, and the new handler
// is discarded.
template <typename Handler, typename Delegate>
void TouchDispatcher::insertByPriority(std::vector<std::unique_ptr<Handler>>& list,
                                       Delegate* delegate, std::unique_ptr<Handler> handler) {
    for (const auto& existing : list) {
        if (existing->delegate == delegate)
            return;
    }
    // Before every handler of the same or a higher priority: the newest is asked first.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& existing) {
        return existing->priority >= handler->priority;
    });
    list.insert(it, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallows) {
    // The pending lists are searched as well, so adding twice within one dispatch still registers
    // once.
    if (!delegate || isRegistered(delegate))
        return;
    auto handler =
        std::make_unique<TargetedHandler>(TargetedHandler{delegate, priority, swallows, {}});
    if (dispatching_) {
        pendingTargeted_.push_back(std::move(handler));
    } else {
        insertByPriority(targeted_, delegate, std::move(handler));
    }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate))
        return;
    auto handler = std::make_unique<StandardHandler>(StandardHandler{delegate, priority});
    if (dispatching_) {
        pendingStandard_.push_back(std::move(handler));
    } else {
        insertByPriority(standard_, delegate, std::move(handler));
    }
}

// Clears the pointer and leaves the handler in place, so the indexes and references of a dispatch
// in progress stay valid. The delegate gets no further calls, even later in the same dispatch.
void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    for (auto* list : {&targeted_, &pendingTargeted_}) {
        for (auto& handler : *list) {
            if (handler->delegate == delegate)
                handler->delegate = nullptr;
        }
    }
    if (!dispatching_)
        applyPending();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    for (auto* list : {&standard_, &pendingStandard_}) {
        for (auto& handler : *list) {
            if (handler->delegate == delegate)
                handler->delegate = nullptr;
        }
    }
    if (!dispatching_)
        applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : targeted_)
        h->delegate = nullptr;
    for (auto& h : pendingTargeted_)
        h->delegate = nullptr;
    for (auto& h : standard_)
        h->delegate = nullptr;
    for (auto& h : pendingStandard_)
        h->delegate = nullptr;
    if (!dispatching_)
        applyPending();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    for (auto& handler : targeted_) {
        if (handler->delegate != delegate)
            continue;
        // The copy takes the claimed touches along, so the delegate keeps them under its new
        // priority.
        auto moved = std::make_unique<TargetedHandler>(*handler);
        moved->priority = priority;
        // Has to happen before the insertion: insertByPriority() would take the old handler for a
        // duplicate and drop the moved one.
        handler->delegate = nullptr;
        if (dispatching_) {
            pendingTargeted_.push_back(std::move(moved));
        } else {
            std::erase_if(targeted_, [](const auto& h) { return !h->delegate; });
            insertByPriority(targeted_, delegate, std::move(moved));
        }
        return;
    }
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &pendingTargeted_}) {
        for (const auto& handler : *list) {
            if (handler->delegate == delegate)
                return true;
        }
    }
    return false;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    for (const auto* list : {&standard_, &pendingStandard_}) {
        for (const auto& handler : *list) {
            if (handler->delegate == delegate)
                return true;
        }
    }
    return false;
}

void TouchDispatcher::applyPending() {
    std::erase_if(targeted_, [](const auto& h) { return !h->delegate; });
    std::erase_if(standard_, [](const auto& h) { return !h->delegate; });
    // Pending handlers enter in the order they were added, each ahead of its equals, so the newest
    // still comes first. One removed while waiting is null and left out.
    std::vector<std::unique_ptr<TargetedHandler>> targeted;
    targeted.swap(pendingTargeted_);
    for (auto& handler : targeted) {
        if (handler->delegate) {
            // Read before the call, because the handler may be moved from before a sibling
            // argument is evaluated.
            TargetedTouchDelegate* delegate = handler->delegate;
            insertByPriority(targeted_, delegate, std::move(handler));
        }
    }
    std::vector<std::unique_ptr<StandardHandler>> standard;
    standard.swap(pendingStandard_);
    for (auto& handler : standard) {
        if (handler->delegate) {
            StandardTouchDelegate* delegate = handler->delegate;
            insertByPriority(standard_, delegate, std::move(handler));
        }
    }
    std::erase(keypad_, nullptr);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty())
        return;
    ++dispatching_;
    // The touches stay alive even if a handler drops the host's reference.
    std::vector<RefPtr<Touch>> keep;
    for (Touch* touch : touches)
        keep.push_back(RefPtr<Touch>::retain(touch));
    // The standard handlers' share: with touches A and B and a swallowing handler that claims A,
    // only B is left.
    std::vector<Touch*> remaining = touches;

    size_t targetedCount = targeted_.size();  // handlers added now join next event
    for (Touch* touch : touches) {
        for (size_t i = 0; i < targetedCount; ++i) {
            TargetedHandler& handler = *targeted_[i];
            if (!handler.delegate)
                continue;
            // A handler that is a node may remove itself; keep it alive through the call.
            auto keepHandler = RefPtr<Ref>::retain(dynamic_cast<Ref*>(handler.delegate));
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                claimed = handler.delegate->touchBegan(touch);
                // touchBegan() may have removed its own delegate; the claim is then not recorded.
                if (claimed && handler.delegate)
                    handler.claimed.insert(touch);
            } else if (handler.claimed.count(touch)) {
                claimed = true;
                if (phase == TouchPhase::Moved) {
                    handler.delegate->touchMoved(touch);
                } else {
                    // Erased before the call: the touch is over, and its address may later belong
                    // to another.
                    handler.claimed.erase(touch);
                    if (phase == TouchPhase::Ended) {
                        handler.delegate->touchEnded(touch);
                    } else {
                        handler.delegate->touchCancelled(touch);
                    }
                }
            }
            // A swallowed touch stops here in each phase. Without swallowing the claim stands, but
            // handlers further down are asked too.
            if (claimed && handler.swallows) {
                std::erase(remaining, touch);
                break;
            }
        }
    }

    if (!remaining.empty()) {
        size_t standardCount = standard_.size();
        for (size_t i = 0; i < standardCount; ++i) {
            // Read afresh for each handler, since an earlier callback may have removed this one.
            StandardTouchDelegate* delegate = standard_[i]->delegate;
            if (!delegate)
                continue;
            auto keepHandler = RefPtr<Ref>::retain(dynamic_cast<Ref*>(delegate));
            switch (phase) {
                case TouchPhase::Began:
                    delegate->touchesBegan(remaining);
                    break;
                case TouchPhase::Moved:
                    delegate->touchesMoved(remaining);
                    break;
                case TouchPhase::Ended:
                    delegate->touchesEnded(remaining);
                    break;
                case TouchPhase::Cancelled:
                    delegate->touchesCancelled(remaining);
                    break;
            }
        }
    }
    // A delivery started inside a callback must not tidy the lists its caller is still walking.
    if (--dispatching_ == 0)
        applyPending();
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
    if (delegate && std::find(keypad_.begin(), keypad_.end(), delegate) == keypad_.end()) {
        // Goes straight into the list even during a dispatch, as dispatchKey() works by index and
        // with a count taken beforehand.
        keypad_.push_back(delegate);
    }
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) {
    auto it = std::find(keypad_.begin(), keypad_.end(), delegate);
    if (it == keypad_.end())
        return;
    // Erasing would shift the later delegates under dispatchKey(), and one would be missed.
    if (dispatching_) {
        *it = nullptr;
    } else {
        keypad_.erase(it);
    }
}

void TouchDispatcher::dispatchBackKey() {
    dispatchKey(&KeypadDelegate::keyBackClicked);
}

void TouchDispatcher::dispatchMenuKey() {
    dispatchKey(&KeypadDelegate::keyMenuClicked);
}

// Calls the given method on the delegates in order of registration; it returns nothing, so no
// delegate can claim the key. The counter is shared with touches, so touch delegates added or
// removed in a key callback are settled afterwards too.
void TouchDispatcher::dispatchKey(void (KeypadDelegate::*key)()) {
    ++dispatching_;
    size_t count = keypad_.size();  // delegates added now hear the next key
    for (size_t i = 0; i < count; ++i) {
        KeypadDelegate* delegate = keypad_[i];
        if (!delegate)
            continue;
        auto keepHandler = RefPtr<Ref>::retain(dynamic_cast<Ref*>(delegate));
        (delegate->*key)();
    }
    if (--dispatching_ == 0)
        applyPending();
}

}  // namespace reef
