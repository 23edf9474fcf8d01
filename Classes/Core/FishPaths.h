// The paths of one fish kind, built once per stage from its spawn lines: entry 2L is
// line L as drawn, entry 2L + 1 its left-right mirror; each a list of FishBezierBy, one
// per segment, all lasting the kind's speed.
#pragma once

#include <vector>

#include "reef/action/Action.h"
#include "reef/base/Geometry.h"
#include "reef/base/RefArray.h"

struct FishInfo;

class FishPaths {
public:
    /// The paths of `kind` for a window of `windowSize` (the line table measures y from the top).
    static FishPaths build(const FishInfo& kind, const reef::Size& windowSize);

    size_t size() const { return paths.size(); }
    bool empty() const { return paths.empty(); }

    std::vector<reef::RefArray<reef::FiniteTimeAction>> paths;
    /// Where each path begins, in screen points.
    std::vector<reef::Point> startPoints;
    /// Whether each path is a mirror.
    std::vector<bool> startMirrored;
};
