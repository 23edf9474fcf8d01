/*
 * Moves a node along a cubic curve given relative to where it starts. Each update adds the curve's
 * point to a start position that follows outside movement.
 */
#include "reef/action/BezierBy.h"

#include "reef/scene/Node.h"

namespace reef {

// The curve starts at the origin, so the first Bezier term drops out. At t = 0.5 the weights are
// 0.375, 0.375 and 0.125.
Point BezierConfig::pointAt(float t) const {
    float u = 1 - t;
    return controlPoint1 * (3 * u * u * t) + controlPoint2 * (3 * u * t * t) +
           endPosition * (t * t * t);
}

// Measured from the old end, the control points swap: end (10, 0) with controls (2, 5), (8, 5)
// becomes (-10, 0) with (-2, 5), (-8, 5).
BezierConfig BezierConfig::reversed() const {
    return {-endPosition, controlPoint2 - endPosition, controlPoint1 - endPosition};
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    return create(duration_, config_.reversed());
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void BezierBy::update(float progress) {
    // Whatever moved the node since the last step shifts the whole curve.
    startPosition_ += target_->getPosition() - previousPosition_;
    previousPosition_ = startPosition_ + config_.pointAt(progress);
    target_->setPosition(previousPosition_);
}

}  // namespace reef
