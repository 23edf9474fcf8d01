/*
 * Turns a fish to face its travel while a relative Bezier moves it. The heading comes from the
 * last two positions, so it trails the movement by one step.
 */
#include "Core/FishBezierBy.h"

#include "Core/Fish.h"
#include "reef/base/DeterministicMath.h"

FishBezierBy* FishBezierBy::create(float duration, const reef::BezierConfig& config) {
    auto* action = new FishBezierBy();
    action->init(duration, config);
    action->autorelease();
    return action;
}

FishBezierBy* FishBezierBy::clone() const {
    return create(getDuration(), config_);
}

void FishBezierBy::update(float progress) {
    // The turn follows the movement of the previous step, then the step moves the fish.
    if (auto* fish = dynamic_cast<Fish*>(target_)) {
        const reef::Point current = fish->getPosition();
        const reef::Point previous = fish->getPrevPosition();
        const float angle = reef::math::atan2(current.y - previous.y, current.x - previous.x);
        const float facing = fish->isFishFlip() ? 180.0f : 0.0f;
        // Unflipped and moving straight up, the angle is about 1.57 radians and the rotation -90;
        // a flipped fish gets 180 - 90 = 90.
        fish->setRotation(facing - angle * 360.0f / 6.2831852f);
        fish->setPrevPosition(current);
    }
    BezierBy::update(progress);
}
