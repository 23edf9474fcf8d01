// A scene-file loader for one of the demo's own node classes: it makes the
// node with `NodeType::create()` and applies the properties `BaseLoader`
// knows (a list is loaded like a scroll view, the screen like a layer).
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace demo {

template <typename NodeType, typename BaseLoader>
class ClassLoader : public BaseLoader {
public:
    /// A new loader, autoreleased.
    static ClassLoader* loader() {
        auto* loader = new ClassLoader();
        loader->autorelease();
        return loader;
    }
    reef::Node* createNode(reef::Node*, reef::SceneReader*) override { return NodeType::create(); }
};

}  // namespace demo
