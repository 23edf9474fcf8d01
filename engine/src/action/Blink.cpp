/*
 * Hides and shows a node a given number of times, then restores the visibility it had at the
 * start.
 */
#include "reef/action/Blink.h"

#include <cmath>

#include "reef/scene/Node.h"

namespace reef {

Blink* Blink::create(float duration, unsigned blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

bool Blink::init(float duration, unsigned blinks) {
    blinks_ = blinks;
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(duration_, blinks_);
}

Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

// Stopping halfway must not leave the node hidden. After an earlier stop() the target is null.
void Blink::stop() {
    if (target_)
        target_->setVisible(originallyVisible_);
    ActionInterval::stop();
}

void Blink::update(float progress) {
    if (blinks_ == 0 || progress >= 1) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // With 3 blinks, progress 0.4 gives 1.2 rounds, hidden; progress 0.5 gives 1.5, shown.
    float rounds = progress * static_cast<float>(blinks_);
    // Each blink is hidden for its first half and shown for its second.
    target_->setVisible(rounds - std::floor(rounds) >= 0.5f);
}

}  // namespace reef
