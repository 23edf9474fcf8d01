// A picture cut into nine slices by cap insets and stretched to a preferred
// size: the corners keep their size, the edges stretch along their length and
// the centre both ways (panels and buttons of any size from one small image).
//
// Insets are distances in pixels from the picture's edges; with all four at 0
// the picture is cut in thirds. For a trimmed frame the slices cut the stored
// picture, which then fills the whole preferred size. When the preferred size
// is smaller than two caps the caps shrink to fit and the middle disappears.
#pragma once

#include <string>

#include "reef/base/RefPtr.h"
#include "reef/render/SpriteFrame.h"
#include "reef/scene/Node.h"
#include "reef/scene/Sprite.h"

namespace reef {

class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    /// An empty one: nothing drawn until a sprite frame is set.
    static Scale9Sprite* create();
    /// The picture of a file found by name; null (logged) when it cannot be loaded.
    /// `capInsets` holds the centre slice, in pixels from the top left of the picture;
    /// an empty rectangle cuts in thirds.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = {});
    /// Null when `frame` is null.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    /// The frame of this exact name from the sprite-frame cache; null (logged) when missing.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = {});
    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    /// Shows another picture with the same insets; a preferred size still unset (zero)
    /// becomes the frame's untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    /// The centre slice in pixels from the picture's top left; an empty rectangle cuts in
    /// thirds. Turned into the four insets against the current picture, so set the frame first.
    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;
    void setInsetLeft(float inset) { insetLeft_ = inset; }
    void setInsetTop(float inset) { insetTop_ = inset; }
    void setInsetRight(float inset) { insetRight_ = inset; }
    void setInsetBottom(float inset) { insetBottom_ = inset; }
    float getInsetLeft() const { return insetLeft_; }
    float getInsetTop() const { return insetTop_; }
    float getInsetRight() const { return insetRight_; }
    float getInsetBottom() const { return insetBottom_; }

    /// The size drawn; the content size is always this size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return contentSize_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    /// The picture's size as stored, upright.
    Size pictureSize() const;

    RefPtr<SpriteFrame> frame_;
    RefPtr<Sprite> picture_;  // the frame's quad: texture coordinates of every slice
    float insetLeft_ = 0;
    float insetTop_ = 0;
    float insetRight_ = 0;
    float insetBottom_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace reef
