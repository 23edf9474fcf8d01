// Shifts a node's colour channels by amounts over a duration (clamped to 0..255).
#pragma once

#include <cstdint>

#include "reef/base/Color.h"
#include "reef/runtime/Action.h"

namespace reef {

class TintBy : public ActionInterval {
public:
    /// Adds `red`, `green` and `blue` (each −255..255) in `duration` seconds.
    static TintBy* create(float duration, int16_t red, int16_t green, int16_t blue);
    bool init(float duration, int16_t red, int16_t green, int16_t blue);

    TintBy* clone() const override;
    /// The shift by the opposite amounts.
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    int16_t deltaRed_ = 0;
    int16_t deltaGreen_ = 0;
    int16_t deltaBlue_ = 0;
    Color3B startColor_;
};

}  // namespace reef
