/*
 * Moves a node's scale in a straight line from its value at the start to a fixed end, each axis on
 * its own.
 */
#include "reef/action/ScaleTo.h"

#include "reef/scene/Node.h"

namespace reef {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endScaleX_, endScaleY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so a repeated run begins from the current scale.
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    // Progress beyond 1 overshoots: from 1 to 2, 1.1 gives 2.1.
    target_->setScaleX(startScaleX_ + (endScaleX_ - startScaleX_) * progress);
    target_->setScaleY(startScaleY_ + (endScaleY_ - startScaleY_) * progress);
}

}  // namespace reef
