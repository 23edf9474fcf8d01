/*
 * Turns spawn points into a smooth curve and tells where a fish is on it, and which way it heads,
 * at a given time. The constructor converts the points to screen coordinates once and stores
 * finished segments; pointAt and headingAt then share segmentAt to find the segment and the
 * progress from 0 to 1 within it.
 */
#include "FishPath.h"

#include <algorithm>
#include <cmath>

namespace balancesim {
namespace {

reef::Point add(reef::Point a, reef::Point b) {
    return {a.x + b.x, a.y + b.y};
}
reef::Point sub(reef::Point a, reef::Point b) {
    return {a.x - b.x, a.y - b.y};
}
reef::Point times(float k, reef::Point a) {
    return {k * a.x, k * a.y};
}

}  // namespace

FishPath::FishPath(const std::vector<reef::Point>& line, const reef::Size& window, bool mirrored,
                   float secondsPerSegment)
    : secondsPerSegment_(secondsPerSegment), mirrored_(mirrored) {
    auto screen = [&](size_t i) {
        const reef::Point& p = line[i];
        return reef::Point{mirrored ? window.width - p.x : p.x, window.height - p.y};
    };
    size_t m = line.size();
    for (size_t k = 0; k + 1 < m; ++k) {
        reef::Point a = screen(k), b = screen(k + 1);
        reef::Point first = k == 0 ? times(0.25f, sub(b, a)) : times(0.25f, sub(b, screen(k - 1)));
        // Measured from a, this puts control2 at b less a quarter of (next - a). The next segment
        // leaves b by that same vector, so the heading does not jump at the joint.
        reef::Point second = k + 2 == m ? times(0.75f, sub(b, a))
                                        : sub(sub(b, a), times(0.25f, sub(screen(k + 2), a)));
        segments_.push_back({a, add(a, first), add(a, second), b});
    }
}

reef::Point FishPath::start() const {
    return segments_.empty() ? reef::Point{} : segments_.front().from;
}

double FishPath::duration() const {
    return static_cast<double>(segments_.size()) * secondsPerSegment_;
}

const FishPath::Segment& FishPath::segmentAt(double seconds, double& progress) const {
    double position = std::clamp(seconds / secondsPerSegment_, 0.0, double(segments_.size()));
    // At the end, position equals the segment count, so the index is held at the last segment and
    // progress becomes 1. With 3 segments of 2 s, 5 s gives index 2 and progress 0.5. The callers
    // must rule out an empty path first.
    size_t index = std::min(static_cast<size_t>(position), segments_.size() - 1);
    progress = position - static_cast<double>(index);
    return segments_[index];
}

reef::Point FishPath::pointAt(double seconds) const {
    if (segments_.empty())
        return {};
    double t = 0;
    const Segment& s = segmentAt(seconds, t);
    double u = 1 - t;
    auto blend = [&](float a, float b, float c, float d) {
        return static_cast<float>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c +
                                  t * t * t * d);
    };
    return {blend(s.from.x, s.control1.x, s.control2.x, s.to.x),
            blend(s.from.y, s.control1.y, s.control2.y, s.to.y)};
}

double FishPath::headingAt(double seconds) const {
    if (segments_.empty())
        return 0;
    double t = 0;
    const Segment& s = segmentAt(seconds, t);
    double u = 1 - t;
    auto slope = [&](float a, float b, float c, float d) {
        return 3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c);
    };
    return std::atan2(slope(s.from.y, s.control1.y, s.control2.y, s.to.y),
                      slope(s.from.x, s.control1.x, s.control2.x, s.to.x));
}

}  // namespace balancesim
