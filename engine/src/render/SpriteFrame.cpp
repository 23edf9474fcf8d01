/*
 * Builds sprite frames, each a texture with the rectangle of it to show, and hands them back
 * autoreleased.
 */
#include "reef/render/SpriteFrame.h"

namespace reef {

// A plain frame: unturned, without offset, its original size that of `rect`.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_.reset(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

}  // namespace reef
