// A fish's path as the battle builds it from a spawn line: one cubic Bézier segment between
// each two points, every segment lasting the kind's `speed` seconds, as drawn or mirrored
// left to right.
#pragma once

#include <vector>

#include "reef/base/Geometry.h"

namespace balancesim {

class FishPath {
public:
    /// The path of `line` (points scaled to the window, y measured from the top) on a window
    /// of `window`, mirrored when `mirrored`.
    FishPath(const std::vector<reef::Point>& line, const reef::Size& window, bool mirrored,
             float secondsPerSegment);

    reef::Point start() const;
    /// Seconds from start to end.
    double duration() const;
    /// The point after `seconds` of swimming (the end point once the path is done).
    reef::Point pointAt(double seconds) const;
    /// The direction of motion at `seconds`, in radians from the x axis.
    double headingAt(double seconds) const;
    bool isMirrored() const { return mirrored_; }

private:
    struct Segment {
        reef::Point from, control1, control2, to;
    };
    const Segment& segmentAt(double seconds, double& progress) const;

    std::vector<Segment> segments_;
    float secondsPerSegment_;
    bool mirrored_;
};

}  // namespace balancesim
