/*
 * Builds menu items whose pictures come from image files, sprite frame names or sprite frames. The
 * factories turn names into sprites and hand them to createWithImages(), which owns the allocation
 * and the failure path; the versions with a target or callback add it to the finished item. The
 * frame setters swap a single picture on an existing item.
 */
#include "reef/ui/MenuItemImage.h"

#include "reef/scene/Sprite.h"

namespace reef {
namespace {

Sprite* spriteFromFile(const std::string& name) {
    // An empty name means no picture for that state, so a caller can leave out, say, the disabled
    // one without a failed load.
    return name.empty() ? nullptr : Sprite::create(name);
}

Sprite* spriteFromFrameName(const std::string& name) {
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}

// The new item is deleted if its setup fails, and the caller gets null; otherwise it is
// autoreleased, and a caller who wants to keep it must retain it.
MenuItemImage* createWithImages(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace

MenuItemImage* MenuItemImage::create() {
    return createWithImages(nullptr, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return createWithImages(spriteFromFile(normal), spriteFromFile(selected),
                            spriteFromFile(disabled));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target,
                                     MenuSelector selector) {
    MenuItemImage* item = create(normal, selected, disabled);
    // With no item there is nothing to attach the target to, and the null goes on to the caller.
    if (item)
        item->setTarget(target, selector);
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create(normal, selected, disabled);
    if (item)
        item->setCallback(std::move(callback));
    return item;
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal,
                                                         const std::string& selected,
                                                         const std::string& disabled) {
    return createWithImages(spriteFromFrameName(normal), spriteFromFrameName(selected),
                            spriteFromFrameName(disabled));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace reef
