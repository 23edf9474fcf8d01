/*
 * Rolls a displayed number towards a target. setValue only notes the target and the distance; each
 * updateNumber call then moves shown_ one step and has updateValue draw it, with index 0 as the
 * units digit. The digits are children of the given layer, not of the group, which is why
 * setPosition places them itself.
 */
#include "Ui/Toolkit/RollNumGroup.h"

namespace {

// A rise of this much or more climbs in steps of a this-th of the rise.
constexpr int kRollSteps = 30;
constexpr int kRollingDigitZOrder = 0;

}  // namespace

RollNumGroup* RollNumGroup::createWithGameLayer(reef::Node* layer, int digits) {
    return reef::createAutoreleased<RollNumGroup>(layer, digits);
}

bool RollNumGroup::init(reef::Node* layer, int digits) {
    if (!Node::init())
        return false;
    for (int i = 0; i < digits; ++i) {
        RollNum* digit = RollNum::create();
        digits_.pushBack(digit);
        if (layer)
            layer->addChild(digit, kRollingDigitZOrder);
        spacing_ = digit->getContentSize().width * digit->getScaleX();
    }
    return true;
}

void RollNumGroup::setPosition(const reef::Point& position) {
    Node::setPosition(position);
    // Higher digits go to the left: at x 300 with a spacing of 10 they stand at 300, 290 and 280.
    for (size_t i = 0; i < digits_.size(); ++i)
        digits_[i]->setPosition(position.x - spacing_ * static_cast<float>(i), position.y);
}

void RollNumGroup::setValue(int value) {
    // Negative for a rise and positive for a fall: going from 100 to 160 gives -60.
    delta_ = shown_ - value;
    target_ = value;
}

void RollNumGroup::updateNumber() {
    if (shown_ == target_)
        return;
    // Small rises count up by one per call, while a fall jumps to the target at once.
    if (delta_ > -kRollSteps && delta_ < 0) {
        ++shown_;
    } else if (delta_ > 0) {
        shown_ = target_;
    } else {
        int step = delta_ / kRollSteps;  // negative: a rise
        // Steps while more than one step is left, then lands exactly on the target. From 0 to 100
        // the step is -3: 33 calls reach 99, and the next sets 100.
        shown_ = step > shown_ - target_ ? shown_ - step : target_;
    }
    updateValue(shown_);
}

void RollNumGroup::updateValue(int value) {
    int remaining = value;
    for (size_t i = 0; i < digits_.size(); ++i) {
        // Hides leading zeros but keeps the units digit: 205 on five digits shows 5, 0 and 2 and
        // hides two, and 0 shows a single 0.
        digits_[i]->setVisible(i == 0 || (remaining != 0 && value != 0));
        digits_[i]->setNumber(remaining % 10);
        remaining /= 10;
    }
}
