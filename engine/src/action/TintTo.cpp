/*
 * Fades a node's colour to a fixed end colour, interpolating each channel separately between the
 * colour found at the start and that end.
 */
#include "reef/action/TintTo.h"

#include "Interpolate.h"
#include "reef/scene/Node.h"

namespace reef {

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    endColor_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, endColor_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in init, because the node's colour may change between creation and start.
    startColor_ = target->getColor();
}

void TintTo::update(float progress) {
    target_->setColor({interpolateByte(startColor_.r, endColor_.r, progress),
                       interpolateByte(startColor_.g, endColor_.g, progress),
                       interpolateByte(startColor_.b, endColor_.b, progress)});
}

}  // namespace reef
