// What a touch handler checks before it claims a touch: a node hidden itself,
// or under a hidden ancestor, is not on screen and must not take touches.
#pragma once

namespace reef {

class Node;

/// Whether `node` and every one of its ancestors are visible.
bool isVisibleWithAncestors(const Node* node);

}  // namespace reef
