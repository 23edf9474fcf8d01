/*
 * Tests two turned rectangles for overlap by carrying the corners of each into the other's own
 * axes.
 */
#include "HitBox.h"

#include <cmath>

namespace balancesim {
namespace {

// Whether some corner of `a` lies inside `b` (edges included).
bool cornerInside(const HitBox& a, const HitBox& b) {
    double ca = std::cos(a.angle), sa = std::sin(a.angle);
    double cb = std::cos(b.angle), sb = std::sin(b.angle);
    for (int corner = 0; corner < 4; ++corner) {
        double lx = (corner & 1 ? 0.5 : -0.5) * a.width;
        double ly = (corner & 2 ? 0.5 : -0.5) * a.height;
        double x = a.centre.x + lx * ca - ly * sa - b.centre.x;
        double y = a.centre.y + lx * sa + ly * ca - b.centre.y;
        // Turning the offset back by b's angle lines it up with b's sides, leaving two half-size
        // comparisons.
        double bx = x * cb + y * sb;
        double by = -x * sb + y * cb;
        if (std::abs(bx) <= b.width * 0.5 && std::abs(by) <= b.height * 0.5)
            return true;
    }
    return false;
}

}  // namespace

bool HitBox::overlaps(const HitBox& other) const {
    double dx = centre.x - other.centre.x, dy = centre.y - other.centre.y;
    if (std::sqrt(dx * dx + dy * dy) > (width + other.width) * 0.5)
        return false;
    // Both directions are needed: a box wholly inside a larger one contains none of the larger
    // one's corners.
    return cornerInside(*this, other) || cornerInside(other, *this);
}

}  // namespace balancesim
