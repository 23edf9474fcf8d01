// A node that shows a rectangle of a texture: a whole picture, part of one, or
// a sprite frame of an atlas (possibly stored rotated and trimmed).
//
// The content size is the untrimmed size of what is shown; a trimmed frame's
// picture sits inside it at the frame's offset. The sprite draws one quad,
// tinted by its colour and opacity. Its quad in content space is rebuilt only
// when the rectangle, texture or flips change, so drawing costs four point
// transforms.
#pragma once

#include <array>
#include <string>

#include "reef/base/RefPtr.h"
#include "reef/render/Renderer.h"
#include "reef/render/SpriteFrame.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Node.h"

namespace reef {

class Sprite : public Node {
public:
    Sprite() = default;
    /// An empty sprite: no texture, nothing drawn until one is set.
    static Sprite* create();
    /// The whole picture of a file found by name; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& fileName);
    /// `rect` (pixels, origin top left) of a file's picture; null when it cannot be loaded.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    /// The whole texture; null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// Null when `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of this exact name from the sprite-frame cache; null (logged) when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows the same rectangle of another texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Shows `rect` (pixels, origin top left) untrimmed and unrotated; the content size
    /// becomes its size.
    void setTextureRect(const Rect& rect);
    /// Shows `rect` as it is stored in the texture (rotated 90° clockwise when `rotated`)
    /// inside a content size of `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// The rectangle shown, in texture pixels, origin top left, as stored.
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    /// Shows a frame: its texture, rectangle, rotation, trim offset and untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    /// Whether the sprite shows this frame's rectangle of this frame's texture.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// A new frame (autoreleased) describing what the sprite shows.
    SpriteFrame* displayFrame() const;

    /// Mirrors the picture left to right (the trim offset too) within the content size.
    void setFlipX(bool flip);
    bool isFlipX() const { return flipX_; }
    /// Mirrors the picture top to bottom within the content size.
    void setFlipY(bool flip);
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    /// The quad in content space: corners bottom left, bottom right, top left, top right,
    /// with texture coordinates; colours are filled in when drawn.
    const std::array<Vertex, 4>& getQuad() const { return quad_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    void updateQuad();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point frameOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    std::array<Vertex, 4> quad_{};
};

}  // namespace reef
