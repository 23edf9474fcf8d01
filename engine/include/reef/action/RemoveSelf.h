// Removes the node it runs on from its parent, at once; with clean-up (the
// default) the node's timers and actions, this one included, stop too.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float progress) override;

private:
    bool cleanup_ = true;
};

}  // namespace reef
