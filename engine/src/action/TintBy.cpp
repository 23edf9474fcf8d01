/*
 * Shifts a node's colour by signed amounts per channel over a duration. The starting colour is
 * read when the action starts, and each update computes from it rather than from the node's
 * current colour, so rounding does not build up.
 */
#include "reef/action/TintBy.h"

#include "Interpolate.h"
#include "reef/scene/Node.h"

namespace reef {

TintBy* TintBy::create(float duration, int16_t red, int16_t green, int16_t blue) {
    return createAutoreleased<TintBy>(duration, red, green, blue);
}

bool TintBy::init(float duration, int16_t red, int16_t green, int16_t blue) {
    deltaRed_ = red;
    deltaGreen_ = green;
    deltaBlue_ = blue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaRed_, deltaGreen_, deltaBlue_);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-deltaRed_), static_cast<int16_t>(-deltaGreen_),
                  static_cast<int16_t>(-deltaBlue_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintBy::update(float progress) {
    // The sum is an int, so 200 + 100 reaches interpolateByte as 300 instead of wrapping to 44.
    auto shifted = [progress](uint8_t from, int16_t delta) {
        return interpolateByte(from, static_cast<float>(from + delta), progress);
    };
    target_->setColor({shifted(startColor_.r, deltaRed_), shifted(startColor_.g, deltaGreen_),
                       shifted(startColor_.b, deltaBlue_)});
}

}  // namespace reef
