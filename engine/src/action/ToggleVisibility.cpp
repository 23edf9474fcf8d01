/*
 * Flips the target's visibility on each update, so an even number of updates leaves the node as it
 * was.
 */
#include "reef/action/ToggleVisibility.h"

#include "reef/scene/Node.h"

namespace reef {

ToggleVisibility* ToggleVisibility::create() {
    auto* toggle = new ToggleVisibility();
    toggle->autorelease();
    return toggle;
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

void ToggleVisibility::update(float) {
    target_->setVisible(!target_->isVisible());
}

}  // namespace reef
