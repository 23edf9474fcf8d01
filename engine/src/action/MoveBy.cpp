/*
 * Moves a node by an offset while letting other code or actions move it too.
 */
#include "reef/action/MoveBy.h"

#include "reef/scene/Node.h"

namespace reef {

MoveBy* MoveBy::create(float duration, const Point& offset) {
    return createAutoreleased<MoveBy>(duration, offset);
}

bool MoveBy::init(float duration, const Point& offset) {
    offset_ = offset;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, offset_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -offset_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

// With offset 100, the node stands at 50 at progress 0.5. If something pushes it to 60, the start
// becomes 10, and progress 0.6 puts it at 70.
void MoveBy::update(float progress) {
    // Whatever moved the node since the last step shifts the whole path.
    startPosition_ += target_->getPosition() - previousPosition_;
    previousPosition_ = startPosition_ + offset_ * progress;
    target_->setPosition(previousPosition_);
}

}  // namespace reef
