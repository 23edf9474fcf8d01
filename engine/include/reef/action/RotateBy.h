// Turns a node by an angle over a duration; any angle, full turns included.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class RotateBy : public ActionInterval {
public:
    /// Turns by `degrees` (clockwise) in `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateBy* clone() const override;
    /// The turn back by the opposite angle.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float angle_ = 0;
    float startAngle_ = 0;
};

}  // namespace reef
