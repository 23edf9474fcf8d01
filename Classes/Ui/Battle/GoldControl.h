// The row of recent coin stacks beside the battle's coin icon. Each new stack
// goes left of the older ones; once a stack has been added the row drifts
// right one stack width a second, and after five drifts the oldest stack goes
// each second until the row is empty. Then the row returns to (300, 5) and
// waits for the next stack.
#pragma once

#include "reef/scene/Sprite.h"

class GoldControl : public reef::Sprite {
public:
    /// An empty row, autoreleased.
    static GoldControl* create();

    bool init() override;
    /// Adds a stack of `height` layers (at most 78) labelled `amount`; plates alternate
    /// between red and green.
    void AddGold(int amount, int height);
    /// One drift of the row, every second while it holds stacks.
    void moveGolds(float dt);

private:
    void returnToRest();

    int stackCount_ = 0;
    int moveCount_ = 0;
    bool nextLabelStyle_ = false;
};
