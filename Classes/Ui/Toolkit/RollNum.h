// One digit of the battle's rolling coin counter: a half-size plain digit.
#pragma once

#include "reef/scene/Sprite.h"

class RollNum : public reef::Sprite {
public:
    /// A digit showing 0, autoreleased.
    static RollNum* create();

    bool init() override;
    /// Shows `digit` (0 to 9); anything else is logged and the digit stays as it was.
    void setNumber(int digit);
};
