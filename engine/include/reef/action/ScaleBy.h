// Multiplies a node's scales by factors over a duration.
#pragma once

#include "reef/action/ScaleTo.h"

namespace reef {

class ScaleBy : public ScaleTo {
public:
    /// Multiplies both scales by `factor` in `duration` seconds.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    /// The scaling by the inverse factors; none when a factor is zero.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1;
    float factorY_ = 1;
};

}  // namespace reef
