/*
 * Climbs from a node through its parents and stops at the first hidden one; a null node gives
 * true.
 */
#include "reef/ui/Visibility.h"

#include "reef/scene/Node.h"

namespace reef {

bool isVisibleWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace reef
