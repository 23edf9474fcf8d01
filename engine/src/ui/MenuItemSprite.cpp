/*
 * Shows one of up to three child pictures, chosen by whether the item is enabled and selected. The
 * pictures are children of the item and differ just in visibility: replaceImage() swaps a child,
 * and showImageForState() then hides those that do not fit the state. State setters update the
 * base class first, because the choice reads its flags.
 */
#include "reef/ui/MenuItemSprite.h"

#include "reef/base/Log.h"

namespace reef {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuSelector selector) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item)
        item->setTarget(target, selector);
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item)
        item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::init() {
    return initWithImages(nullptr, nullptr, nullptr);
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
    if (!MenuItem::init())
        return false;
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot == image)
        return;
    // A node can have one parent. So if the same node is passed as normal and selected picture,
    // the second use is refused, the selected slot stays empty and the normal picture stands in.
    if (image && image->getParent()) {
        log("MenuItemSprite: a picture that already has a parent cannot be shown; ignoring it");
        return;
    }
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(image);
    if (!image)
        return;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    // A picture that arrives late takes on the colour the item already has.
    image->setColor(color_);
    addChild(image);
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The normal picture alone decides the item's size; larger selected or disabled pictures do
    // not widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    showImageForState();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    showImageForState();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    showImageForState();
}

// A state without its own picture falls back to the normal one. A disabled item does not show the
// selected picture, even while its selected flag is set.
Node* MenuItemSprite::getDisplayedImage() const {
    if (!isEnabled() && disabled_)
        return disabled_.get();
    if (isEnabled() && isSelected() && selected_)
        return selected_.get();
    return normal_.get();
}

void MenuItemSprite::showImageForState() {
    Node* shown = getDisplayedImage();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image)
            image->setColor(color);
    }
}

}  // namespace reef
