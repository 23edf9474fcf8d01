/*
 * Draws the part of a sprite's picture that matches a percentage, as a bar or as a sector swept
 * round a point. The sprite is not a child and is never visited: the timer takes its quad,
 * texture, colour, opacity and blend mode and places them with its own transform. Both shapes are
 * worked out in the unit square, and vertexAt carries each point to the sprite's quad and on to
 * the world.
 */
#include "reef/scene/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "reef/base/Log.h"
#include "scene/QuadMath.h"

namespace reef {

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

/// The shown interval of one bar axis: a window of the shown length centred on the
/// midpoint, slid back inside 0..1.
std::array<float, 2> barWindow(float midpoint, float rate, float fraction) {
    // Expects inputs within 0..1. A rate of 0 shows the full axis and a rate of 1 exactly the
    // fraction. With rate 1 and fraction 0.8, midpoint 0.5 gives 0.1 to 0.9, while midpoint 0.25
    // would start at -0.15 and is slid to 0 to 0.8.
    float length = 1 - rate + rate * fraction;
    float low = std::clamp(midpoint - length / 2, 0.0f, 1 - length);
    return {low, low + length};
}

/// The clockwise angle from straight up, 0 to a full turn, of `direction`.
float clockwiseAngle(Point direction) {
    // x comes first in atan2 so that the angle starts at straight up and grows to the right. Right
    // is a quarter turn; left comes out as minus a quarter and becomes three quarters.
    float angle = std::atan2(direction.x, direction.y);
    return angle < 0 ? angle + kFullTurn : angle;
}

/// Where a ray from `origin` (inside the unit square) at a clockwise angle leaves the square.
Point edgeHit(Point origin, float angle) {
    Point direction{std::sin(angle), std::cos(angle)};
    // The nearest side ahead of the ray decides. Directions close to zero are skipped to avoid
    // dividing by them; a unit direction always has one larger component, so reach ends up finite.
    float reach = INFINITY;
    if (direction.x > 1e-6f)
        reach = std::min(reach, (1 - origin.x) / direction.x);
    if (direction.x < -1e-6f)
        reach = std::min(reach, -origin.x / direction.x);
    if (direction.y > 1e-6f)
        reach = std::min(reach, (1 - origin.y) / direction.y);
    if (direction.y < -1e-6f)
        reach = std::min(reach, -origin.y / direction.y);
    return origin + direction * reach;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite given; no timer made");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    // The size is taken over at this moment; a later change to the sprite's size reaches the timer
    // when the sprite is set again.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// Needs a sprite, which draw has checked for.
Vertex ProgressTimer::vertexAt(Point unit, const AffineTransform& toWorld, Color4B color) const {
    Vertex vertex = pointInQuad(sprite_->getQuad(), unit.x, unit.y);
    vertex.position = toWorld.apply(vertex.position);
    vertex.color = color;
    return vertex;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0)
        return;
    const Color3B& own = color_;
    const Color3B& art = sprite_->getColor();
    // The two colours multiply: 128 with 200 gives 100. The sprite's opacity is multiplied in
    // below, because no visit does it.
    Color3B tint{static_cast<uint8_t>(own.r * art.r / 255),
                 static_cast<uint8_t>(own.g * art.g / 255),
                 static_cast<uint8_t>(own.b * art.b / 255)};
    Color4B color = vertexColor(tint, opacity * (sprite_->getOpacity() / 255.0f));
    if (color.a == 0)
        return;
    if (type_ == ProgressTimerType::Bar)
        drawBar(renderer, toWorld, color);
    else
        drawRadial(renderer, toWorld, color);
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& toWorld,
                            Color4B color) const {
    float fraction = percentage_ / 100;
    // Reversing mirrors the midpoint, so a bar growing from the left end at midpoint 0 grows from
    // the right instead.
    Point from = reverseDirection_ ? Point{1 - midpoint_.x, 1 - midpoint_.y} : midpoint_;
    auto xs = barWindow(std::clamp(from.x, 0.0f, 1.0f), std::clamp(barChangeRate_.x, 0.0f, 1.0f),
                        fraction);
    auto ys = barWindow(std::clamp(from.y, 0.0f, 1.0f), std::clamp(barChangeRate_.y, 0.0f, 1.0f),
                        fraction);
    Vertex corners[4] = {
        vertexAt({xs[0], ys[0]}, toWorld, color), vertexAt({xs[1], ys[0]}, toWorld, color),
        vertexAt({xs[0], ys[1]}, toWorld, color), vertexAt({xs[1], ys[1]}, toWorld, color)};
    renderer.drawQuad(sprite_->getTexture(), corners, sprite_->getBlendMode());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& toWorld,
                               Color4B color) const {
    // Worked out for a clockwise sweep; a counter-clockwise one is the same shape mirrored
    // left to right.
    auto mirror = [this](Point p) { return reverseDirection_ ? Point{1 - p.x, p.y} : p; };
    // The centre is mirrored on the way in and each outline point on the way out, so the picture
    // itself is not flipped.
    Point centre =
        mirror({std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f)});
    float sweep = kFullTurn * percentage_ / 100;

    // The fan: the centre, straight up, the corners passed by the sweep in turn, the end.
    std::array<Point, 4> corners{Point{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // The order depends on the centre: with the centre on the left side, the top-left corner is
    // straight up at angle 0 and comes first instead of last.
    std::sort(corners.begin(), corners.end(), [&](Point a, Point b) {
        return clockwiseAngle(a - centre) < clockwiseAngle(b - centre);
    });
    // Seven points are the most possible: centre, top, four corners and end. They make five
    // triangles, hence 15 indices.
    std::array<Point, 7> outline;
    size_t count = 0;
    outline[count++] = centre;
    outline[count++] = {centre.x, 1};
    for (Point corner : corners) {
        // For 30 percent about the middle the sweep is 108 degrees. The top-right corner at 45 is
        // passed, the next at 135 is not, and the end falls on the right side at about 1, 0.34:
        // four points, two triangles.
        if (clockwiseAngle(corner - centre) < sweep)
            outline[count++] = corner;
    }
    outline[count++] = edgeHit(centre, sweep);

    std::array<Vertex, 7> vertices;
    for (size_t i = 0; i < count; ++i)
        vertices[i] = vertexAt(mirror(outline[i]), toWorld, color);
    std::array<uint16_t, 15> indices;
    size_t indexCount = 0;
    for (size_t i = 1; i + 1 < count; ++i) {
        // Each triangle joins the centre to two neighbouring outline points.
        indices[indexCount++] = 0;
        indices[indexCount++] = static_cast<uint16_t>(i);
        indices[indexCount++] = static_cast<uint16_t>(i + 1);
    }
    renderer.drawTriangles(sprite_->getTexture(), vertices.data(), count, indices.data(),
                           indexCount, sprite_->getBlendMode());
}

}  // namespace reef
