/*
 * Moves a node to a fixed position by way of MoveBy.
 */
#include "reef/action/MoveTo.h"

namespace reef {

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    endPosition_ = position;
    // The zero offset is a placeholder until startWithTarget() knows the distance.
    return MoveBy::init(duration, Point{});
}

MoveTo* MoveTo::clone() const {
    return create(duration_, endPosition_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    offset_ = endPosition_ - startPosition_;
}

}  // namespace reef
