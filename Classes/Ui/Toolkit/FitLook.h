// Fitting a fish or cannon model into a round window of a tip, card or panel: models
// come in every size, from small fry to a boss as wide as the screen.
#pragma once

#include <algorithm>

#include "reef/scene/Node.h"

/// Scales `look` down so that its larger side is at most `side` points of its parent; a
/// smaller look keeps its size.
inline void fitLook(reef::Node* look, float side) {
    if (!look)
        return;
    const reef::Size& size = look->getContentSize();
    float widest = std::max(size.width, size.height);
    if (widest > side)
        look->setScale(side / widest);
}
