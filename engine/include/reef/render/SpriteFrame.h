// A named part of a texture: the rectangle a sprite shows.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/base/RefPtr.h"
#include "reef/render/Texture2D.h"

namespace reef {

class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;
    /// The whole of `rect` (in texture pixels, origin top left) shown unrotated.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// A trimmed frame: `rect` in the atlas, stored rotated 90° clockwise when `rotated`;
    /// `offset` moves the trimmed picture from the centre of the untrimmed `originalSize`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Point& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    /// The frame's rectangle in the texture, in pixels, origin top left.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    /// The untrimmed size: a sprite showing this frame has this content size.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace reef
