// Value types of the 2D plane: points, sizes, rectangles and affine transforms.
// Coordinates have their origin at the bottom left; y grows upwards.
#pragma once

#include <cmath>

namespace reef {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point&) const = default;

    constexpr float dot(Point o) const { return x * o.x + y * o.y; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(Point o) const { return (*this - o).length(); }
    constexpr float distanceSquared(Point o) const { return (*this - o).lengthSquared(); }
    /// Unit vector in the same direction; the zero point stays zero.
    Point normalized() const {
        float l = length();
        return l > 0 ? *this / l : Point{};
    }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// Edges included: a point on the border is inside.
    constexpr bool containsPoint(Point p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// The smallest rectangle holding both.
    Rect unionWith(const Rect& r) const {
        float x0 = std::fmin(getMinX(), r.getMinX());
        float y0 = std::fmin(getMinY(), r.getMinY());
        float x1 = std::fmax(getMaxX(), r.getMaxX());
        float y1 = std::fmax(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// The 2D affine transform  | a c tx |
///                          | b d ty |  applied to column vectors (x, y, 1).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Point apply(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// Applies only the linear part, for directions and sizes.
    constexpr Point applyToVector(Point v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// this applied after `first`: (this * first)(p) == this(first(p)). Inline: the tree walk
    /// takes one per node and frame.
    constexpr AffineTransform operator*(const AffineTransform& f) const {
        return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
                b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
    }
    AffineTransform inverted() const;
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace reef
