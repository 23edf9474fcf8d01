// Loads menu items: a node's properties plus the action ("block") and the
// enabled switch. Image items add their pictures (MenuItemImageLoader).
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

class MenuItemLoader : public NodeLoader {
public:
    static MenuItemLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeBlock(Node* node, Node* parent, const char* propertyName, BlockData block,
                               SceneReader* reader) override;
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
};

}  // namespace reef
