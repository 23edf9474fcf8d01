// Calls a function with the node the action runs on and a pointer given at
// creation (see CallFunc). The pointer is passed as is, never owned.
#pragma once

#include "reef/action/CallFunc.h"

namespace reef {

class CallFuncND : public CallFunc {
public:
    /// Calls `selector` on `target` with the node and `data`; null (with a log line) when the
    /// target or the selector is missing.
    static CallFuncND* create(Ref* target, CallNodeDataSelector selector, void* data);

    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }
};

}  // namespace reef
