// The battle's coin counter: a row of digits that rolls towards a new value,
// one step per tick. A rise of less than 30 counts up one by one; a larger rise
// climbs in about 30 equal steps; a fall shows the new value at once. Leading
// zeros are hidden.
//
// The group itself is never on stage: its digits are children of the layer it
// is made for, the battle (which outlives the group and removes them with
// itself); the group holds one reference on each.
#pragma once

#include "Ui/Toolkit/RollNum.h"
#include "reef/base/RefArray.h"
#include "reef/scene/Node.h"

class RollNumGroup : public reef::Node {
public:
    /// A counter of `digits` digits added to `layer` (the battle), showing 0. Autoreleased.
    static RollNumGroup* createWithGameLayer(reef::Node* layer, int digits);

    using reef::Node::init;
    bool init(reef::Node* layer, int digits);
    /// Puts the units digit at `position` and each further digit one digit width to its left.
    void setPosition(const reef::Point& position) override;
    /// The value to roll to.
    void setValue(int value);
    /// One rolling step towards the value.
    void updateNumber();
    /// Shows `value` at once, without leading zeros.
    void updateValue(int value);

private:
    reef::RefArray<RollNum> digits_;
    float spacing_ = 0;
    int target_ = 0;
    int shown_ = 0;
    int delta_ = 0;
};
