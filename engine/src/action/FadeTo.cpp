/*
 * Fades a node from the opacity it has at the start to a fixed one.
 */
#include "reef/action/FadeTo.h"

#include "Interpolate.h"
#include "reef/scene/Node.h"

namespace reef {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    endOpacity_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, endOpacity_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

// Computed from the start value, so rounding does not add up: 255 to 0 at progress 0.25 gives 191.
void FadeTo::update(float progress) {
    target_->setOpacity(interpolateByte(startOpacity_, endOpacity_, progress));
}

}  // namespace reef
