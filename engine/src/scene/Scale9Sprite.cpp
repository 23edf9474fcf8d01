/*
 * Draws a picture cut into nine parts, so that it can be resized without distorting its corners.
 * Setting a frame builds a helper sprite whose quad covers just the stored picture, and the cap
 * rectangle is kept as four distances from the picture's edges. At drawing time each axis is cut
 * twice, once in the picture and once in the drawn size, and matching cells become separate quads.
 * Corners keep their size where they fit, edges stretch along one axis and the centre along both.
 */
#include "reef/scene/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "reef/base/Log.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "scene/QuadMath.h"

namespace reef {

namespace {

/// Three spans along one axis, in order from the low end: their start and end.
using Spans = std::array<float, 4>;

/// Where one axis of the picture is cut, in unit coordinates of the picture.
Spans sourceCuts(float low, float high, float length) {
    if (length <= 0)
        return {0, 0, 0, 0};
    float a = std::clamp(low / length, 0.0f, 1.0f);
    // Kept at or above the first cut, so overlapping caps leave an empty middle. Caps of 10 and 20
    // on a length of 100 give 0, 0.1, 0.8, 1.
    float b = std::clamp(1 - high / length, a, 1.0f);
    return {0, a, b, 1};
}

/// Where the same axis is cut in the drawn size: the caps keep their length, shrinking
/// together when they do not both fit.
Spans drawnCuts(float low, float high, float drawn) {
    float caps = low + high;
    // Caps of 10 and 20 drawn at 100 give 0, 10, 80, 100. Drawn at 15 they are halved to 0, 5, 5,
    // 15, and the middle vanishes.
    float scale = caps > drawn && caps > 0 ? drawn / caps : 1;
    return {0, low * scale, drawn - high * scale, drawn};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture)
        return nullptr;
    return createWithSpriteFrame(
        SpriteFrame::create(texture, Rect{Point{}, texture->getContentSize()}), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame given; nothing made");
        return nullptr;
    }
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

bool Scale9Sprite::init() {
    return initWithSpriteFrame(nullptr, {});
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    // The frame comes before the insets, because setCapInsets measures the right and bottom ones
    // from the picture's size.
    if (frame)
        setSpriteFrame(frame);
    setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame given; the picture stays");
        return;
    }
    // Stored first, since pictureSize below reads it.
    frame_.reset(frame);
    // Only the frame's stored picture is sliced, so trimming is left out of its quad.
    picture_.reset(Sprite::createWithSpriteFrame(SpriteFrame::create(
        frame->getTexture(), frame->getRect(), frame->isRotated(), {}, pictureSize())));
    // A size that is already set survives a change of frame; the picture is stretched to it
    // instead.
    if (contentSize_ == Size{})
        setContentSize(frame->getOriginalSize());
}

Size Scale9Sprite::pictureSize() const {
    if (!frame_)
        return {};
    Size stored = frame_->getRect().size;
    // A rotated frame is stored on its side: 30 by 80 in the texture is shown as 80 by 30.
    return frame_->isRotated() ? Size{stored.height, stored.width} : stored;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    Size picture = pictureSize();
    // Four zero insets stand for no caps given, and draw then cuts the picture into thirds. A
    // rectangle covering the whole picture gives the same zeros and is treated alike.
    if (capInsets == Rect{}) {
        insetLeft_ = insetTop_ = insetRight_ = insetBottom_ = 0;
        return;
    }
    // The rectangle is measured from the top left. In a picture of 100 by 60, one at 10, 5 sized
    // 70 by 40 gives left 10, top 5, right 20 and bottom 15. A later frame of another size keeps
    // these distances.
    insetLeft_ = capInsets.getMinX();
    insetTop_ = capInsets.getMinY();
    insetRight_ = picture.width - capInsets.getMaxX();
    insetBottom_ = picture.height - capInsets.getMaxY();
}

Rect Scale9Sprite::getCapInsets() const {
    if (insetLeft_ == 0 && insetTop_ == 0 && insetRight_ == 0 && insetBottom_ == 0)
        return {};
    Size picture = pictureSize();
    return {insetLeft_, insetTop_, picture.width - insetLeft_ - insetRight_,
            picture.height - insetTop_ - insetBottom_};
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!picture_ || !picture_->getTexture() || opacity <= 0)
        return;
    Size picture = pictureSize();
    bool thirds = insetLeft_ == 0 && insetTop_ == 0 && insetRight_ == 0 && insetBottom_ == 0;
    float left = thirds ? picture.width / 3 : insetLeft_;
    float right = thirds ? picture.width / 3 : insetRight_;
    float top = thirds ? picture.height / 3 : insetTop_;
    float bottom = thirds ? picture.height / 3 : insetBottom_;
    // Rows count from the bottom, as drawing does: the bottom inset comes first.
    Spans sourceX = sourceCuts(left, right, picture.width);
    Spans sourceY = sourceCuts(bottom, top, picture.height);
    Spans drawnX = drawnCuts(left, right, contentSize_.width);
    Spans drawnY = drawnCuts(bottom, top, contentSize_.height);

    Color4B color = vertexColor(color_, opacity);
    const std::array<Vertex, 4>& quad = picture_->getQuad();
    auto corner = [&](int column, int row) {
        // The quad supplies the texture coordinates, already right for rotated frames. Its
        // position belongs to the picture's natural size and is replaced by the drawn cut.
        Vertex vertex = pointInQuad(quad, sourceX[column], sourceY[row]);
        vertex.position = toWorld.apply(Point{drawnX[column], drawnY[row]});
        vertex.color = color;
        return vertex;
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips cells without area, such as the middle when the caps fill the whole size.
            if (drawnX[column + 1] <= drawnX[column] || drawnY[row + 1] <= drawnY[row])
                continue;
            Vertex slice[4] = {corner(column, row), corner(column + 1, row),
                               corner(column, row + 1), corner(column + 1, row + 1)};
            renderer.drawQuad(picture_->getTexture(), slice, blend_);
        }
    }
}

}  // namespace reef
