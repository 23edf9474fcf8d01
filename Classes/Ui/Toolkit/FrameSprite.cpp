/*
 * Puts cached frames on sprites by name and hands one opacity to a node's direct children, not to
 * deeper ones. createFrameSprite starts from a blank sprite and leaves the lookup to showFrame.
 */
#include "Ui/Toolkit/FrameSprite.h"

#include "reef/render/SpriteFrameCache.h"

reef::Sprite* createFrameSprite(const std::string& frameName) {
    reef::Sprite* sprite = reef::Sprite::create();
    showFrame(*sprite, frameName);
    return sprite;
}

void showFrame(reef::Sprite& sprite, const std::string& frameName) {
    if (reef::SpriteFrame* frame =
            reef::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        sprite.setDisplayFrame(frame);
}

void setChildrenOpacity(reef::Node& widget, uint8_t opacity) {
    for (reef::Node* child : widget.getChildren())
        child->setOpacity(opacity);
}
