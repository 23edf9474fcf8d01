// Moves a node by an offset over a duration.
//
// Moves add up: every step applies only the change since the previous step, so
// two moves running on one node at once, or a move and a drag, combine.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/runtime/Action.h"

namespace reef {

class MoveBy : public ActionInterval {
public:
    /// Moves by `offset` in `duration` seconds.
    static MoveBy* create(float duration, const Point& offset);
    bool init(float duration, const Point& offset);

    MoveBy* clone() const override;
    /// The move back by the opposite offset.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Point offset_;
    Point startPosition_;
    Point previousPosition_;
};

}  // namespace reef
