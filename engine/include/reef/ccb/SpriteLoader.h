// Loads sprites: a node's properties plus the frame shown, flips and blending.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

// Plugs sprites into scene reading: the reader has createNode make the node first, and the file's
// parsed values then reach that same node through the handler for their type.
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* propertyName,
                                     SpriteFrame* frame, SceneReader* reader) override;
    // The handler is picked by value type, so propertyName tells which property the flip belongs
    // to.
    void onHandlePropTypeFlip(Node* node, Node* parent, const char* propertyName, FlipValue flip,
                              SceneReader* reader) override;
    void onHandlePropTypeBlendMode(Node* node, Node* parent, const char* propertyName,
                                   BlendMode blend, SceneReader* reader) override;
};

}  // namespace reef
