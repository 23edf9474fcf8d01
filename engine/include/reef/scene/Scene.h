// The root of a running tree: a node the size of the window, anchored at its centre.
#pragma once

#include "reef/scene/Node.h"

namespace reef {

class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;
};

}  // namespace reef
