// Calls a function once, at the moment the action runs (in a sequence: when
// the actions before it have finished).
//
// A selector's target is retained for the life of the action, so a call to an
// object that has meanwhile left the scene still reaches a live object. The
// call may remove the node, stop its actions or start new ones.
#pragma once

#include <functional>

#include "reef/action/Action.h"
#include "reef/base/Selectors.h"

namespace reef {

class CallFunc : public ActionInstant {
public:
    /// Calls `selector` on `target`; null (with a log line) when either is missing.
    static CallFunc* create(Ref* target, CallSelector selector);
    /// Calls `function`; null (with a log line) when it is empty.
    static CallFunc* create(std::function<void()> function);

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

    Call call_;
};

template <typename T>
T* CallFunc::createWithCall(Call call) {
    T* action = new T();
    action->call_ = std::move(call);
    action->autorelease();
    return action;
}

}  // namespace reef
