/*
 * Scales a node relative to the scale it has when the action starts, by turning the factors into
 * end scales for ScaleTo.
 */
#include "reef/action/ScaleBy.h"

#include "reef/base/Log.h"

namespace reef {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The ones only fill in: startWithTarget() replaces both end scales.
    return ScaleTo::init(duration, 1, 1);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) {
        log("ScaleBy: a scaling by zero cannot be reversed");
        return nullptr;
    }
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scales: from 2, a factor of 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    endScaleX_ = startScaleX_ * factorX_;
    endScaleY_ = startScaleY_ * factorY_;
}

}  // namespace reef
