// Loads nine-slice sprites: the frame, the preferred size, the four insets
// and blending.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

// Takes values already read and typed by NodeLoader's inherited parse steps; property types
// without an override here go to the base handlers.
class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    // The frame can be null, as the parse step gives null for one it cannot find.
    void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* propertyName,
                                     SpriteFrame* frame, SceneReader* reader) override;
    void onHandlePropTypeSize(Node* node, Node* parent, const char* propertyName, Size size,
                              SceneReader* reader) override;
    // A call carries a single float, so insets arrive one by one, told apart by propertyName.
    void onHandlePropTypeFloat(Node* node, Node* parent, const char* propertyName, float value,
                               SceneReader* reader) override;
    void onHandlePropTypeBlendMode(Node* node, Node* parent, const char* propertyName,
                                   BlendMode blend, SceneReader* reader) override;
};

}  // namespace reef
