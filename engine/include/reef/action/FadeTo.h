// Changes a node's opacity to a value over a duration.
//
// Goes through Node::setOpacity, so nodes that pass their opacity on to their
// children fade as a whole. Eased overshoots are clamped to 0..255.
#pragma once

#include <cstdint>

#include "reef/runtime/Action.h"

namespace reef {

class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` (0 transparent, 255 opaque) in `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    uint8_t endOpacity_ = 255;
    uint8_t startOpacity_ = 255;
};

}  // namespace reef
