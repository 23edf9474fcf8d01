// Loads colour layers: a layer's properties plus the blend mode (colour and
// opacity are every node's).
#pragma once

#include "reef/ccb/LayerLoader.h"

namespace reef {

class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeBlendMode(Node* node, Node* parent, const char* propertyName,
                                   BlendMode blend, SceneReader* reader) override;
};

}  // namespace reef
