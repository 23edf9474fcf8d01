// Loads image menu items: a menu item's properties plus a frame per state
// ("normalSpriteFrame", "selectedSpriteFrame", "disabledSpriteFrame").
#pragma once

#include "reef/ccb/MenuItemLoader.h"

namespace reef {

class MenuItemImageLoader : public MenuItemLoader {
public:
    static MenuItemImageLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* propertyName,
                                     SpriteFrame* frame, SceneReader* reader) override;
};

}  // namespace reef
