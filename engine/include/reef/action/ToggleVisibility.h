// Flips a node's visibility, at once.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    /// Another flip.
    ToggleVisibility* reverse() const override { return clone(); }
    void update(float progress) override;
};

}  // namespace reef
