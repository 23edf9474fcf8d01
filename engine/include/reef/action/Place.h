// Puts a node at a position, at once.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/runtime/Action.h"

namespace reef {

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);

    Place* clone() const override;
    void update(float progress) override;

private:
    Point position_;
};

}  // namespace reef
