// Turns a node to an angle over a duration, the shortest way round.
//
// The node ends exactly at the given angle; at the start its rotation is taken
// modulo 360 degrees so that the turn is at most half a circle either way.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class RotateTo : public ActionInterval {
public:
    /// Turns to `degrees` (clockwise) in `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float endAngle_ = 0;
    float startAngle_ = 0;
    float turn_ = 0;
};

}  // namespace reef
