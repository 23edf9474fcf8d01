/*
 * Lines up coin stacks in a node that itself slides right, while each stack keeps its place inside
 * it. AddGold starts the one-second timer with the first stack, and moveGolds runs until it finds
 * no children left.
 */
#include "Ui/Battle/GoldControl.h"

#include <algorithm>

#include "Ui/Battle/GoldSprite.h"
#include "Ui/Toolkit/FrameSprite.h"
#include "reef/action/MoveBy.h"
#include "reef/runtime/Scheduler.h"

namespace {

constexpr int kMaxLayers = 78;
constexpr float kStackWidth = 34;
constexpr float kMoveInterval = 1.0f;
constexpr float kMoveDuration = 0.3f;
constexpr int kDriftsBeforeRemoving = 5;
const reef::Point kRestingPosition{300, 5};

}  // namespace

GoldControl* GoldControl::create() {
    return reef::createAutoreleased<GoldControl>();
}

bool GoldControl::init() {
    if (!Sprite::init())
        return false;
    showFrame(*this, kEmptyFrameName);
    return true;
}

void GoldControl::AddGold(int amount, int height) {
    if (stackCount_ == 0) {
        schedule(reef::scheduleSelector(&GoldControl::moveGolds), kMoveInterval,
                 reef::Scheduler::kRepeatForever, kMoveInterval);
    }
    nextLabelStyle_ = !nextLabelStyle_;
    GoldSprite* stack = GoldSprite::create(amount, std::min(height, kMaxLayers), nextLabelStyle_);
    stack->setAnchorPoint({1, 0});
    addChild(stack);
    // The right edge of the third stack (count 2) goes to x = -102. Removals leave the count
    // alone, so a place is not reused until the row rests.
    stack->setPosition(-kStackWidth * (stackCount_ + 1), 0);
    ++stackCount_;
    stack->goAnimate();
}

void GoldControl::moveGolds(float) {
    // A lone stack drifts on ticks 1 to 5, goes on tick 6, and tick 7 finds the row empty.
    if (moveCount_ >= kDriftsBeforeRemoving) {
        if (getChildrenCount() == 0) {
            returnToRest();
            return;
        }
        removeChild(getChildren().front());
    }
    runAction(reef::MoveBy::create(kMoveDuration, {kStackWidth, 0}));
    ++moveCount_;
}

void GoldControl::returnToRest() {
    unschedule(reef::scheduleSelector(&GoldControl::moveGolds));
    setPosition(kRestingPosition);
    stackCount_ = 0;
    moveCount_ = 0;
}
