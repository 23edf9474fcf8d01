// Loads scroll views: "contentSize" is the view's size, "container" a
// sub-file whose root becomes the scrolled content, plus "direction"
// (0 horizontal, 1 vertical, 2 both), "clipsToBounds" and "bounces".
#pragma once

#include "reef/ccb/LayerLoader.h"

namespace reef {

class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeSize(Node* node, Node* parent, const char* propertyName, Size size,
                              SceneReader* reader) override;
    void onHandlePropTypeSceneFile(Node* node, Node* parent, const char* propertyName,
                                   Node* fileRoot, SceneReader* reader) override;
    void onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* propertyName,
                                        int integer, SceneReader* reader) override;
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
};

}  // namespace reef
