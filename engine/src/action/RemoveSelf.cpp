#include "reef/action/RemoveSelf.h"

#include "reef/scene/Node.h"

namespace reef {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* remove = new RemoveSelf();
    remove->cleanup_ = cleanup;
    remove->autorelease();
    return remove;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    // With clean-up this stops the action itself; the action manager keeps it alive meanwhile.
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace reef
