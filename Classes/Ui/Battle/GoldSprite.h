// One stack of coins with its amount on a plate on top. The first layer comes
// from "jinbizhu.ccbi"; goAnimate() then adds a coin every 0.03 s, each 7
// points lower in the stack's space while the stack rises 7 points on screen,
// and the amount goes on top with the last layer.
#pragma once

#include <cstdint>

#include "reef/scene/Sprite.h"

class GoldSprite : public reef::Sprite {
public:
    /// A stack of `height` layers labelled `amount`, on a red plate when `redPlate` is set,
    /// with its first layer built. Autoreleased.
    static GoldSprite* create(int amount, int height, bool redPlate);

    using reef::Sprite::init;
    bool init(int amount, int height, bool redPlate);
    /// Starts building the remaining layers, one every 0.03 s.
    void goAnimate();
    /// Builds the next layer, and adds the amount once the last one stands.
    void updateGold(float dt);
    /// Sets the opacity of the stack and of every layer and the label.
    void setOpacity(uint8_t opacity) override;

private:
    void addFirstLayer();
    void addCoinLayer(int layer);
    void addLabel();

    int height_ = 0;
    int amount_ = 0;
    bool redPlate_ = false;
};
