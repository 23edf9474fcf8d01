// Moves a node to a position over a duration: a move by the offset from
// wherever the node is when the action starts (so it combines like MoveBy).
#pragma once

#include "reef/action/MoveBy.h"

namespace reef {

class MoveTo : public MoveBy {
public:
    /// Moves to `position` in `duration` seconds.
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);

    MoveTo* clone() const override;
    /// None: where the node came from is unknown until it runs.
    MoveBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Point endPosition_;
};

}  // namespace reef
