/*
 * Hides the target in a single step; the reverse is a Show, whatever the visibility was before.
 */
#include "reef/action/Hide.h"

#include "reef/action/Show.h"
#include "reef/scene/Node.h"

namespace reef {

Hide* Hide::create() {
    auto* hide = new Hide();
    hide->autorelease();
    return hide;
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    target_->setVisible(false);
}

}  // namespace reef
