// Puts a node at a position, at once.
#pragma once

#include "reef/action/Action.h"
#include "reef/base/Geometry.h"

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
