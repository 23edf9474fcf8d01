/*
 * Makes the target visible in a single update; Hide is its reverse, and a clone has no settings to
 * copy.
 */
#include "reef/action/Show.h"

#include "reef/action/Hide.h"
#include "reef/scene/Node.h"

namespace reef {

Show* Show::create() {
    auto* show = new Show();
    show->autorelease();
    return show;
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    target_->setVisible(true);
}

}  // namespace reef
