// A layer that fills its content rectangle with one colour and opacity.
#pragma once

#include "reef/scene/Layer.h"

namespace reef {

class LayerColor : public Layer {
public:
    LayerColor() = default;
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace reef
