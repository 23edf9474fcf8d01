// Loads the stand-ins of sub-files (class "CCBFile"): "ccbFile" names the file.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

class SceneFileLoader : public NodeLoader {
public:
    static SceneFileLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeSceneFile(Node* node, Node* parent, const char* propertyName,
                                   Node* fileRoot, SceneReader* reader) override;
};

}  // namespace reef
