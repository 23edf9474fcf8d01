// The value of an extended position property (type 28): two points, both
// already converted to absolute positions in the parent's space.
#pragma once

#include "reef/base/Geometry.h"

namespace reef {

struct GExPos {
    Point first;
    Point second;
};

}  // namespace reef
