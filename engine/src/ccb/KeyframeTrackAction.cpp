#include "KeyframeTrackAction.h"

#include "reef/action/Easing.h"

namespace reef {
namespace {

float easeSegment(const Keyframe* from, float progress) {
    if (!from)
        return progress;  // the tween into the first keyframe runs straight
    return ease(from->easing, progress, from->easingParameter);
}

}  // namespace

KeyframeTrackAction::KeyframeTrackAction(AnimatedProperty property, std::vector<Keyframe> keyframes,
                                         float tweenDuration)
    : property_(std::move(property)),
      keyframes_(std::move(keyframes)),
      tweenDuration_(tweenDuration) {
    if (tweenDuration_ > 0)
        segments_.push_back({0, tweenDuration_, nullptr, &keyframes_[0]});
    for (size_t i = 1; i < keyframes_.size(); ++i) {
        segments_.push_back({tweenDuration_ + keyframes_[i - 1].time,
                             tweenDuration_ + keyframes_[i].time, &keyframes_[i - 1],
                             &keyframes_[i]});
    }
    initWithDuration(tweenDuration_ + keyframes_.back().time);
}

KeyframeTrackAction* KeyframeTrackAction::create(AnimatedProperty property,
                                                 std::vector<Keyframe> keyframes,
                                                 float tweenDuration) {
    auto* action =
        new KeyframeTrackAction(std::move(property), std::move(keyframes), tweenDuration);
    action->autorelease();
    return action;
}

KeyframeTrackAction* KeyframeTrackAction::clone() const {
    return create(property_, keyframes_, tweenDuration_);
}

void KeyframeTrackAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    started_ = false;
}

void KeyframeTrackAction::update(float progress) {
    float time = progress * duration_;
    while (next_ < segments_.size()) {
        const Segment& segment = segments_[next_];
        if (time < segment.start)
            return;
        if (!started_) {
            start_ = property_.capture(target_);
            started_ = true;
        }
        if (time >= segment.end) {
            property_.arrive(target_, start_, segment.from, *segment.to);
            ++next_;
            started_ = false;
            continue;
        }
        if (!property_.isDiscrete()) {
            float linear = (time - segment.start) / (segment.end - segment.start);
            property_.tween(target_, start_, segment.from, *segment.to,
                            easeSegment(segment.from, linear));
        }
        return;
    }
}

}  // namespace reef
