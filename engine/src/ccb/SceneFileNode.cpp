/*
 * A placeholder node that holds the root of another scene file and can pass its own placement on
 * to that root.
 */
#include "reef/ccb/SceneFileNode.h"

namespace reef {

SceneFileNode* SceneFileNode::create() {
    return createAutoreleased<SceneFileNode>();
}

// Requires a file root to have been set, as it is used unchecked. The root's own position,
// rotation, scale, visibility and tag are overwritten, and the returned pointer carries no new
// reference.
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

}  // namespace reef
