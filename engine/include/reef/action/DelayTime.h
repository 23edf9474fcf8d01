// Waits: an action that changes nothing, used to space out a sequence.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds.
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    /// The same wait.
    DelayTime* reverse() const override;
    void update(float) override {}
};

}  // namespace reef
