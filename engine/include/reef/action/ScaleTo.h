// Scales a node to given x and y scales over a duration.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` in `duration` seconds.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float endScaleX_ = 1;
    float endScaleY_ = 1;
    float startScaleX_ = 1;
    float startScaleY_ = 1;
};

}  // namespace reef
