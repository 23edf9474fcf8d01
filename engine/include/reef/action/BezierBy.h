// Moves a node along a cubic Bézier curve whose points are offsets from the
// position where the action starts.
//
// Like MoveBy, every step applies only the change since the previous step, so
// movements running together add up. Subclasses may override update() (to turn
// the node along the curve, say) and read the curve and positions below.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/runtime/Action.h"

namespace reef {

/// A cubic Bézier curve from the origin: its end point and its two control points.
struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;

    /// The point of the curve at `t` from 0 (the origin) to 1 (the end point).
    Point pointAt(float t) const;
    /// The same curve run from its end back to the origin, seen from its end.
    BezierConfig reversed() const;
};

class BezierBy : public ActionInterval {
public:
    /// Moves along `config`, relative to the starting position, in `duration` seconds.
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    /// The curve back to the starting position.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

    const BezierConfig& getConfig() const { return config_; }

protected:
    BezierConfig config_;
    /// Where the curve begins: the start position, shifted by what other movements did since.
    Point startPosition_;
    /// Where this action put the node on its last step.
    Point previousPosition_;
};

}  // namespace reef
