// Makes a node visible, at once.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    /// A Hide.
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

}  // namespace reef
