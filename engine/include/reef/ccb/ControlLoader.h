// Loads controls: a layer's properties plus the action ("ccControl", a
// control selector and its events) and the enabled and selected switches.
#pragma once

#include "reef/ccb/LayerLoader.h"

namespace reef {

class ControlLoader : public LayerLoader {
public:
    static ControlLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeBlockControl(Node* node, Node* parent, const char* propertyName,
                                      BlockControlData block, SceneReader* reader) override;
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
};

}  // namespace reef
