// Moves a node along a cubic Bézier curve given in the parent's coordinates:
// from wherever the node is when it starts, through two control points, to an
// end position. Combines with other movements like BezierBy.
#pragma once

#include "reef/action/BezierBy.h"

namespace reef {

class BezierTo : public BezierBy {
public:
    /// Moves along the curve to `config.endPosition` (all points absolute) in `duration` seconds.
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    /// None: where the node came from is unknown until it runs.
    BezierBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierConfig absoluteConfig_;
};

}  // namespace reef
