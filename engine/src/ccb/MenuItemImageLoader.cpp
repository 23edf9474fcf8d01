/*
 * Creates image menu items from a scene file and gives them a sprite frame for the normal,
 * selected and disabled state. Other properties take the path through MenuItemLoader to
 * NodeLoader.
 */
#include "reef/ccb/MenuItemImageLoader.h"

#include <string_view>

#include "reef/ui/MenuItemImage.h"

namespace reef {

MenuItemImageLoader* MenuItemImageLoader::loader() {
    auto* loader = new MenuItemImageLoader();
    loader->autorelease();
    return loader;
}

Node* MenuItemImageLoader::createNode(Node*, SceneReader*) {
    return MenuItemImage::create();
}

void MenuItemImageLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* name,
                                                      SpriteFrame* frame, SceneReader* reader) {
    auto* item = dynamic_cast<MenuItemImage*>(node);
    std::string_view property(name);
    // A node of another class goes straight to the base handler. In the named branches a null
    // frame is skipped, so the item keeps its earlier image and the property is not logged as
    // unexpected.
    if (!item) {
        MenuItemLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
    } else if (property == "normalSpriteFrame") {
        if (frame)
            item->setNormalSpriteFrame(frame);
    } else if (property == "selectedSpriteFrame") {
        if (frame)
            item->setSelectedSpriteFrame(frame);
    } else if (property == "disabledSpriteFrame") {
        if (frame)
            item->setDisabledSpriteFrame(frame);
    } else {
        MenuItemLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
    }
}

}  // namespace reef
