// The battle's overlap test between a bullet or net and a fish: two turned rectangles overlap
// when a corner of either lies inside the other, after a quick reject on the centre distance.
#pragma once

#include "reef/base/Geometry.h"

namespace balancesim {

struct HitBox {
    reef::Point centre;
    float width = 0;
    float height = 0;
    /// Turn of the box, radians from the x axis.
    double angle = 0;

    bool overlaps(const HitBox& other) const;
};

}  // namespace balancesim
