/*
 * Maps rectangles through an affine transform and computes a transform's inverse.
 */
#include "reef/base/Geometry.h"

#include <algorithm>

namespace reef {

// Rotation or skew can make any corner the outermost one, so all four are mapped and the result is
// the upright box around them.
Rect AffineTransform::apply(const Rect& r) const {
    Point corners[4] = {
        apply(Point{r.getMinX(), r.getMinY()}), apply(Point{r.getMaxX(), r.getMinY()}),
        apply(Point{r.getMinX(), r.getMaxY()}), apply(Point{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A zero determinant has no inverse, and dividing by it would fill the matrix with infinities.
    if (det == 0)
        return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace reef
