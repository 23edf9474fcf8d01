/*
 * Turns each spawn line into two chains of relative Bezier moves, one as drawn and one mirrored.
 * Paths, start points and mirror flags are filled in the same order, so one index selects matching
 * entries in all three.
 */
#include "Core/FishPaths.h"

#include "Core/FishBezierBy.h"
#include "Data/FishInfo.h"

namespace {

/// A line point on screen: the line table measures y from the top; direction 1 mirrors x.
reef::Point onScreen(const reef::Point& p, int direction, const reef::Size& window) {
    return {direction == 0 ? p.x : window.width - p.x, window.height - p.y};
}

/// Segment k of `line` seen in `direction`, relative to its start.
reef::BezierConfig segment(const std::vector<reef::Point>& line, size_t k, int direction,
                           const reef::Size& window) {
    // Needs at least two points, or the unsigned subtraction wraps; the loop in build guarantees
    // that.
    const size_t last = line.size() - 2;
    const reef::Point a = onScreen(line[k], direction, window);
    const reef::Point b = onScreen(line[k + 1], direction, window);
    reef::BezierConfig config;
    if (k == 0) {
        config.controlPoint1 = (b - a) * 0.25f;
    } else {
        const reef::Point c = onScreen(line[k - 1], direction, window);
        config.controlPoint1 = (b - c) * 0.25f;
    }
    if (k == last) {
        config.controlPoint2 = (b - a) * 0.75f;
    } else {
        const reef::Point d = onScreen(line[k + 2], direction, window);
        // A quarter of the chord between the neighbours shapes both sides of a joint, so the curve
        // passes it without a kink. For x = 0, 100, 200, segment 0 ends with a handle of 50 and
        // segment 1 starts with 50.
        config.controlPoint2 = (b - a) - (d - a) * 0.25f;
    }
    config.endPosition = b - a;
    return config;
}

}  // namespace

FishPaths FishPaths::build(const FishInfo& kind, const reef::Size& window) {
    FishPaths result;
    for (const std::vector<reef::Point>& line : kind.spawnLines) {
        if (line.empty())
            continue;
        reef::RefArray<reef::FiniteTimeAction> directions[2];
        for (int direction = 0; direction < 2; ++direction) {
            result.startPoints.push_back(onScreen(line.front(), direction, window));
            result.startMirrored.push_back(direction == 1);
        }
        // A line of one point adds no segment, so its two paths are empty but still have start
        // points.
        for (size_t k = 0; k + 1 < line.size(); ++k)
            for (int direction = 0; direction < 2; ++direction)
                directions[direction].pushBack(
                    FishBezierBy::create(kind.speed, segment(line, k, direction, window)));
        result.paths.push_back(std::move(directions[0]));
        result.paths.push_back(std::move(directions[1]));
    }
    return result;
}
