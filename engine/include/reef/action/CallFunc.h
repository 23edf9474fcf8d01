// Calls a function once, at the moment the action runs (in a sequence: when
// the actions before it have finished).
//
// A selector's target is watched, not retained (it is often the node the
// action runs on, or that node's screen, and holding it would keep both alive
// forever): it is kept alive for the length of the call, and a target
// destroyed before the call is skipped with a log line. A closure may name a
// guard the same way: the object whose lifetime the closure depends on (the
// screen whose fields it writes, say). The call may remove the node, stop its
// actions or start new ones.
#pragma once

#include <functional>

#include "reef/base/Log.h"
#include "reef/base/Selectors.h"
#include "reef/base/WeakRef.h"
#include "reef/runtime/Action.h"

namespace reef {

class CallFunc : public ActionInstant {
public:
    /// Calls `selector` on `target`; null (with a log line) when either is missing.
    static CallFunc* create(Ref* target, CallSelector selector);
    /// Calls `function`; null (with a log line) when it is empty.
    static CallFunc* create(std::function<void()> function);
    /// Calls `function` while `guard` lives (kept alive for the call); once the guard is
    /// destroyed the call is skipped with a log line. Null when either is missing.
    static CallFunc* create(Ref* guard, std::function<void()> function);

    CallFunc* clone() const override;
    /// The same call: played backwards, a sequence still makes it.
    CallFunc* reverse() const override { return clone(); }
    void update(float progress) override;

protected:
    /// Every call action calls with the node it runs on.
    using Call = std::function<void(Node* node)>;

    template <typename T>
    static T* createWithCall(Call call);
    static bool checkArguments(const char* kind, bool valid);
    /// A call that locks `target` for its length, or logs that it is gone.
    template <typename Invoke>
    static Call callOn(const char* kind, Ref* target, Invoke invoke);

    Call call_;
};

template <typename T>
T* CallFunc::createWithCall(Call call) {
    T* action = new T();
    action->call_ = std::move(call);
    action->autorelease();
    return action;
}

template <typename Invoke>
CallFunc::Call CallFunc::callOn(const char* kind, Ref* target, Invoke invoke) {
    return [kind, watched = WeakRef<Ref>(target), invoke](Node* node) {
        RefPtr<Ref> locked = watched.lock();
        if (!locked) {
            log("%s: the target is gone; nothing is called", kind);
            return;
        }
        invoke(locked.get(), node);
    };
}

}  // namespace reef
