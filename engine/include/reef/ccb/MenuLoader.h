// Loads menus: a layer's properties plus whether the menu takes touches.
#pragma once

#include "reef/ccb/LayerLoader.h"

namespace reef {

class MenuLoader : public LayerLoader {
public:
    static MenuLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
};

}  // namespace reef
