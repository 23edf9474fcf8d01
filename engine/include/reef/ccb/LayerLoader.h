// Loads layers: the plain node's properties plus touch and back-key switches.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
};

}  // namespace reef
