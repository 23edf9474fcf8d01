// Calls a function with the node the action runs on (see CallFunc).
#pragma once

#include "reef/action/CallFunc.h"

namespace reef {

class CallFuncN : public CallFunc {
public:
    /// Calls `selector` on `target` with the node; null (with a log line) when either is missing.
    static CallFuncN* create(Ref* target, CallNodeSelector selector);
    /// Calls `function` with the node; null (with a log line) when it is empty.
    static CallFuncN* create(std::function<void(Node*)> function);
    /// Calls `function` with the node while `guard` lives (see CallFunc).
    static CallFuncN* create(Ref* guard, std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
};

}  // namespace reef
