// One finger (or the mouse) on the screen, in design points with the origin at the bottom left.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/base/Ref.h"

namespace reef {

class Touch : public Ref {
public:
    explicit Touch(int id = 0) : id_(id) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    /// The first position of a new touch.
    void begin(Point location) { start_ = previous_ = location_ = location; }
    /// A later position; the last one becomes the previous location.
    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace reef
