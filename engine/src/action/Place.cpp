/*
 * Puts the target at a fixed position in one step, overriding wherever it stood before.
 */
#include "reef/action/Place.h"

#include "reef/scene/Node.h"

namespace reef {

Place* Place::create(const Point& position) {
    auto* place = new Place();
    place->position_ = position;
    place->autorelease();
    return place;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float) {
    target_->setPosition(position_);
}

}  // namespace reef
