/*
 * Fills the node's content rectangle with one colour, drawn as a quad without a texture. The alpha
 * of the given colour becomes the node's opacity, which reaches draw already combined with that of
 * the ancestors.
 */
#include "reef/scene/LayerColor.h"

#include "reef/render/Renderer.h"
#include "reef/runtime/EngineContext.h"

namespace reef {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = EngineContext::current().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    Size win = getContext().getWinSize();
    // Alpha 0 makes the opacity 0, so draw returns early until an opacity is set.
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    // Must follow Layer::init, which sets the window size.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (opacity <= 0)
        return;
    // The passed opacity already includes opacity_. Adding 0.5 rounds: 128/255 gives 128.5, stored
    // as 128.
    Color4B c{color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    float w = contentSize_.width;
    float h = contentSize_.height;
    Vertex quad[4] = {{toWorld.apply(Point{0, 0}), 0, 0, c},
                      {toWorld.apply(Point{w, 0}), 1, 0, c},
                      {toWorld.apply(Point{0, h}), 0, 1, c},
                      {toWorld.apply(Point{w, h}), 1, 1, c}};
    renderer.drawQuad(nullptr, quad, blend_);
}

}  // namespace reef
