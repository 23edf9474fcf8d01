// The collision record of a box turned about its centre, as a fish or bullet records
// itself, for the tests of the overlap test and of the grid.
#pragma once

#include <cmath>
#include <numbers>

#include "Core/CollisionDate.h"

/// The record of a box of `size` centred at `centre`, turned by `degrees` (clockwise).
inline CollisionDate turnedBox(reef::Point centre, reef::Size size, float degrees = 0) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    // Node to world: move the box's corner to its centre, turn, move to the centre.
    const float c = std::cos(r), s = std::sin(r);
    const float ox = -size.width / 2, oy = -size.height / 2;
    reef::AffineTransform toWorld{
        c, -s, s, c, centre.x + c * ox + s * oy, centre.y - s * ox + c * oy};
    CollisionDate record;
    record.setTransAndRect(
        toWorld.inverted(),
        {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height});
    return record;
}
