#include "reef/action/RotateTo.h"

#include <cmath>

#include "reef/scene/Node.h"

namespace reef {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, endAngle_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    turn_ = std::remainder(endAngle_ - target->getRotation(), 360.0f);
    startAngle_ = endAngle_ - turn_;
}

void RotateTo::update(float progress) {
    // The end is set as given, not as start plus turn, so it carries no rounding.
    target_->setRotation(progress >= 1 ? endAngle_ : startAngle_ + turn_ * progress);
}

}  // namespace reef
