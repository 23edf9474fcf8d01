/*
 * Turns a node by an angle, counted from its rotation at the start.
 */
#include "reef/action/RotateBy.h"

#include "reef/scene/Node.h"

namespace reef {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

// Unlike MoveBy, it does not follow outside changes: each update overwrites them. From 30 degrees,
// a turn of 90 at progress 0.5 sets 75.
void RotateBy::update(float progress) {
    target_->setRotation(startAngle_ + angle_ * progress);
}

}  // namespace reef
