// Shows part of a sprite by a percentage: a bar that grows from a midpoint
// (the battle's experience bar) or a radial sweep.
//
// The sprite is held, not added as a child: the timer draws the visible part
// of the sprite's quad in its own space, with the sprite's colour and opacity
// combined with its own. The sprite's position, scale and rotation are unused.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"
#include "reef/scene/Sprite.h"

namespace reef {

enum class ProgressTimerType {
    Radial,  ///< a sweep clockwise from twelve o'clock around the midpoint
    Bar,     ///< a rectangle growing from the midpoint along the bar change rate
};

class ProgressTimer : public Node {
public:
    ProgressTimer() = default;
    /// A radial timer at 0% showing `sprite`; null when `sprite` is null.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    /// The sprite shown; the timer's content size becomes the sprite's.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    /// How much is shown, 0 to 100 (clamped).
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Where the shown part starts, in unit coordinates of the sprite's quad: a bar grows from
    /// it (clamped inside the quad), a sweep turns around it. Default (0.5, 0.5).
    void setMidpoint(const Point& midpoint) { midpoint_ = midpoint; }
    const Point& getMidpoint() const { return midpoint_; }
    /// For a bar: how much each axis follows the percentage, 0..1 per axis; an axis with 0
    /// is always shown whole. (1, 0) grows horizontally only. Default (1, 1).
    void setBarChangeRate(const Point& rate) { barChangeRate_ = rate; }
    const Point& getBarChangeRate() const { return barChangeRate_; }
    /// A bar grows from the mirrored midpoint instead; a sweep turns counter-clockwise.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    void drawBar(Renderer& renderer, const AffineTransform& toWorld, Color4B color) const;
    void drawRadial(Renderer& renderer, const AffineTransform& toWorld, Color4B color) const;
    Vertex vertexAt(Point unit, const AffineTransform& toWorld, Color4B color) const;

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverseDirection_ = false;
};

}  // namespace reef
