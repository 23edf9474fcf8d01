/*
 * Handles nodes that stand for another scene file. It creates a SceneFileNode as a placeholder
 * and, when the "ccbFile" property arrives, gives it the root node of that file.
 */
#include "reef/ccb/SceneFileLoader.h"

#include <string_view>

#include "reef/ccb/SceneFileNode.h"

namespace reef {

SceneFileLoader* SceneFileLoader::loader() {
    auto* loader = new SceneFileLoader();
    loader->autorelease();
    return loader;
}

Node* SceneFileLoader::createNode(Node*, SceneReader*) {
    return SceneFileNode::create();
}

void SceneFileLoader::onHandlePropTypeSceneFile(Node* node, Node* parent, const char* name,
                                                Node* fileRoot, SceneReader* reader) {
    auto* standIn = dynamic_cast<SceneFileNode*>(node);
    // Everything else goes to the base class, so the placeholder collects ordinary properties that
    // it can later pass to the file's root.
    if (standIn && std::string_view(name) == "ccbFile") {
        standIn->setFileRoot(fileRoot);
    } else {
        NodeLoader::onHandlePropTypeSceneFile(node, parent, name, fileRoot, reader);
    }
}

}  // namespace reef
