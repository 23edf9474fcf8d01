#include "reef/ccb/SceneFileNode.h"

#include <string_view>

namespace reef {

SceneFileNode* SceneFileNode::create() {
    return createAutoreleased<SceneFileNode>();
}

Node* SceneFileNode::handOverToFileRoot() {
    Node* root = fileRoot_.get();
    root->setPosition(getPosition());
    root->setRotation(getRotation());
    root->setScaleX(getScaleX());
    root->setScaleY(getScaleY());
    root->setVisible(isVisible());
    root->setTag(getTag());
    return root;
}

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
    if (standIn && std::string_view(name) == "ccbFile") {
        standIn->setFileRoot(fileRoot);
    } else {
        NodeLoader::onHandlePropTypeSceneFile(node, parent, name, fileRoot, reader);
    }
}

}  // namespace reef
