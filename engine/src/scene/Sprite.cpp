/*
 * Shows a rectangle of a texture as one quad. The factories check their source and then run an
 * init method through createWith, so a caller gets either a fully set up sprite or null. The
 * setters for texture, rectangle, frame and flips store their state and end in updateQuad, which
 * caches corner positions in the node's own space and texture coordinates. Drawing only transforms
 * those cached corners, so a change to any state updateQuad reads must be followed by a call to
 * it.
 */
#include "reef/scene/Sprite.h"

#include <utility>

#include "reef/base/Log.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "scene/QuadMath.h"

namespace reef {

namespace {

// The sprite is handed to autorelease only after `init` succeeds; until then this function owns it
// alone and can delete it directly.
template <typename Init>
Sprite* createWith(Init init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D& texture) {
    return {Point{}, texture.getContentSize()};
}

}  // namespace

Sprite* Sprite::create() {
    return createWith([](Sprite& sprite) { return sprite.init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithTexture(texture, wholeTexture(*texture)) : nullptr;
}

// Null is refused here and not in initWithTexture, because init() and initWithSpriteFrame() pass a
// null texture on purpose to start without a picture.
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: no texture given; no sprite made");
        return nullptr;
    }
    return createWith([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame given; no sprite made");
        return nullptr;
    }
    return createWith([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    return initWithTexture(nullptr, {});
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    texture_.reset(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!initWithTexture(nullptr, {}))
        return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain rectangle has no trimming, so an offset left by an earlier frame is dropped, and
    // before the call below, whose updateQuad reads it.
    frameOffset_ = {};
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame given; the sprite keeps its picture");
        return;
    }
    // Texture and offset go in first: setTextureRect rebuilds the quad from both, and this
    // overload leaves the offset as it finds it.
    texture_.reset(frame->getTexture());
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Offset and untrimmed size are not compared, so frames that differ only in those count as the
    // same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

SpriteFrame* Sprite::displayFrame() const {
    // The content size stands for the frame's untrimmed size, which is where setDisplayFrame put
    // it.
    return SpriteFrame::create(texture_.get(), rect_, rotated_, frameOffset_, contentSize_);
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    // The picture as shown, before the 90° turn of a rotated frame's storage.
    Size shown = rotated_ ? Size{rect_.size.height, rect_.size.width} : rect_.size;
    Point offset{flipX_ ? -frameOffset_.x : frameOffset_.x,
                 flipY_ ? -frameOffset_.y : frameOffset_.y};
    // Centres the trimmed picture in the untrimmed size, then shifts it. With content 100 wide, 60
    // shown and an offset of 10, it spans 30 to 90; flipped, the offset is -10 and it spans 10 to
    // 70, the mirror image about the centre at 50.
    float x0 = (contentSize_.width - shown.width) / 2 + offset.x;
    float y0 = (contentSize_.height - shown.height) / 2 + offset.y;
    quad_[0].position = {x0, y0};
    quad_[1].position = {x0 + shown.width, y0};
    quad_[2].position = {x0, y0 + shown.height};
    quad_[3].position = {x0 + shown.width, y0 + shown.height};

    float width = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 0;
    float height = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 0;
    // Without a texture the size is 0, and the coordinates become 0 instead of a division by zero.
    // The rectangle's smallest y is the picture's top edge.
    float left = width > 0 ? rect_.getMinX() / width : 0;
    float right = width > 0 ? rect_.getMaxX() / width : 0;
    float top = height > 0 ? rect_.getMinY() / height : 0;
    float bottom = height > 0 ? rect_.getMaxY() / height : 0;
    // Texture coordinates of the shown corners (bottom left, bottom right, top left, top right).
    // A rotated frame was turned clockwise into storage: its shown bottom-left corner is the
    // stored top-left one, its shown top-left the stored top-right, and so on.
    std::array<Point, 4> uv =
        rotated_
            ? std::array<Point, 4>{Point{left, top}, {left, bottom}, {right, top}, {right, bottom}}
            : std::array<Point, 4>{Point{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // The array is already in shown-corner order, so the same swaps serve rotated and upright
    // frames. Both flips together give a half turn.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    for (size_t i = 0; i < 4; ++i) {
        quad_[i].u = uv[i].x;
        quad_[i].v = uv[i].y;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!texture_ || opacity <= 0)
        return;
    // Colour and opacity are applied at each draw and not stored in the quad, so changing them
    // needs no updateQuad.
    Color4B color = vertexColor(color_, opacity);
    auto corner = [&](size_t i) -> Vertex {
        return {toWorld.apply(quad_[i].position), quad_[i].u, quad_[i].v, color};
    };
    // Made in place: each sprite's quad, every frame.
    const Vertex corners[4] = {corner(0), corner(1), corner(2), corner(3)};
    renderer.drawQuad(texture_.get(), corners, blend_);
}

}  // namespace reef
