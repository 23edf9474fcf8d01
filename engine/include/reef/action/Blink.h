// Blinks a node: hidden then shown, a number of times over a duration. When it
// ends or is stopped the node gets back the visibility it had at the start.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class Blink : public ActionInterval {
public:
    /// Blinks `blinks` times in `duration` seconds.
    static Blink* create(float duration, unsigned blinks);
    bool init(float duration, unsigned blinks);

    Blink* clone() const override;
    /// The same blinking.
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    unsigned blinks_ = 1;
    bool originallyVisible_ = true;
};

}  // namespace reef
