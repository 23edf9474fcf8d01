/*
 * Builds actions that carry a duration and nothing else; with no direction to turn, reversing is
 * copying.
 */
#include "reef/action/DelayTime.h"

namespace reef {

DelayTime* DelayTime::create(float duration) {
    auto* delay = new DelayTime();
    delay->initWithDuration(duration);
    delay->autorelease();
    return delay;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace reef
