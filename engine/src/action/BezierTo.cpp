/*
 * Turns a curve in absolute positions into the relative one BezierBy plays.
 */
#include "reef/action/BezierTo.h"

namespace reef {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    absoluteConfig_ = config;
    return BezierBy::init(duration, config);
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absoluteConfig_);
}

// The offsets can be taken only once the start position is known; absoluteConfig_ stays untouched
// for clones and restarts.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_ = {absoluteConfig_.endPosition - startPosition_,
               absoluteConfig_.controlPoint1 - startPosition_,
               absoluteConfig_.controlPoint2 - startPosition_};
}

}  // namespace reef
