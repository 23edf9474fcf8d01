// The stand-in for a sub-file in a scene file (class "CCBFile", loaded by
// SceneFileLoader). Its property "ccbFile" reads the sub-file; once its
// properties are read, the reader puts the sub-file's root in its place, with
// the stand-in's position, rotation, scale, visibility and tag, so the tree,
// member bindings and timelines see the sub-file's root and never the stand-in.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

namespace reef {

class SceneFileNode : public Node {
public:
    static SceneFileNode* create();
    Node* getFileRoot() const { return fileRoot_.get(); }
    void setFileRoot(Node* root) { fileRoot_.reset(root); }
    /// Gives the file root this node's transform, visibility and tag; returns the root.
    Node* handOverToFileRoot();

private:
    RefPtr<Node> fileRoot_;
};

}  // namespace reef
