/*
 * Shows text as a single textured quad. Creation and the setters store the text settings and call
 * render(), which draws the whole text into the label's one texture and takes the label's size
 * from it; draw() only places and tints that picture. A new text or font therefore costs a full
 * redraw of the picture, while colour and opacity are applied at draw time.
 */
#include "reef/scene/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "reef/render/Renderer.h"
#include "scene/FontCache.h"
#include "scene/TextRasterizer.h"

namespace reef {

LabelTTF* LabelTTF::create() {
    return createAutoreleased<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size{}, TextAlignment::Left);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment horizontal,
                           VerticalTextAlignment vertical) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, horizontal, vertical)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::init() {
    return initWithString("", "", kDefaultFontSize, Size{}, TextAlignment::Left,
                          VerticalTextAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment horizontal,
                              VerticalTextAlignment vertical) {
    if (!Node::init())
        return false;
    anchorPoint_ = {0.5f, 0.5f};
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    horizontal_ = horizontal;
    vertical_ = vertical;
    // Must exist before render(), which refills this same texture each time rather than making a
    // new one.
    texture_ = RefPtr<Texture2D>::adopt(new Texture2D());
    texture_->setName("LabelTTF");
    render();
    return true;
}

template <typename T>
void LabelTTF::change(T& field, const T& value) {
    // Setting the same value again costs no redraw. A different one has to be stored before
    // render(), which reads the fields.
    if (field == value)
        return;
    field = value;
    render();
}

void LabelTTF::setString(const std::string& text) {
    change(text_, text);
}

void LabelTTF::setFontName(const std::string& fontName) {
    change(fontName_, fontName);
}

void LabelTTF::setFontSize(float fontSize) {
    change(fontSize_, fontSize);
}

void LabelTTF::setDimensions(const Size& dimensions) {
    change(dimensions_, dimensions);
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    change(horizontal_, alignment);
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    change(vertical_, alignment);
}

void LabelTTF::render() {
    // Font sizes from a scene file may be anything; a glyph taller than the largest
    // label could never be drawn anyway.
    constexpr float kLargestPointSize = 1024;
    // Clamping comes before rounding, so a huge size cannot overflow the int: 0 becomes 1, 12.5
    // becomes 13 and 5000 becomes 1024. fontSize_ keeps what was asked for.
    int pointSize = static_cast<int>(std::lround(std::clamp(fontSize_, 1.0f, kLargestPointSize)));
    const FontFace* font = FontCache::getInstance().fontFor(fontName_, pointSize);
    RasterizedText picture = rasterizeText(font, text_, dimensions_, horizontal_, vertical_);
    texture_->updatePixels(picture.width, picture.height, std::move(picture.pixels));
    // Read back after the update, so the label's size follows the new picture.
    setContentSize(texture_->getContentSize());
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    Size size = texture_->getContentSize();
    // A picture without area has nothing to sample, and an invisible label needs no quad.
    if (opacity <= 0 || size.width <= 0 || size.height <= 0)
        return;
    // Adding 0.5 before the cast rounds to the nearest step: an opacity of 0.5 gives 128.
    Color4B tint{color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    // Texture rows run from the top, so the bottom edge samples v = 1.
    Vertex quad[4] = {{toWorld.apply(Point{0, 0}), 0, 1, tint},
                      {toWorld.apply(Point{size.width, 0}), 1, 1, tint},
                      {toWorld.apply(Point{0, size.height}), 0, 0, tint},
                      {toWorld.apply(Point{size.width, size.height}), 1, 0, tint}};
    renderer.drawQuad(texture_.get(), quad, BlendMode::Alpha);
}

}  // namespace reef
