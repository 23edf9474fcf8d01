// Told once that a node's tree has been completely read from its scene file.
#pragma once

namespace reef {

class Node;
class NodeLoader;

class NodeLoaderListener {
public:
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;

protected:
    ~NodeLoaderListener() = default;
};

}  // namespace reef
