#include "KeyframeTrackAction.h"

#include <utility>

#include "reef/action/Easing.h"

namespace reef {
namespace {

float easeSegment(const Keyframe* from, float progress) {
    if (!from)
        return progress;  // the tween into the first keyframe runs straight
    return ease(from->easing, progress, from->easingParameter);
}

}  // namespace

KeyframeTrackAction::KeyframeTrackAction(const AnimatedProperty& property, Keyframes keyframes,
                                         float tweenDuration)
    : property_(property),
      keyframes_(std::move(keyframes)),
      tweenDuration_(tweenDuration),
      segmentCount_(keyframes_->size() - 1 + (tweenDuration_ > 0 ? 1 : 0)) {
    initWithDuration(tweenDuration_ + keyframes_->back().time);
}

KeyframeTrackAction* KeyframeTrackAction::create(const AnimatedProperty& property,
                                                 Keyframes keyframes, float tweenDuration) {
    auto* action = new KeyframeTrackAction(property, std::move(keyframes), tweenDuration);
    action->autorelease();
    return action;
}

KeyframeTrackAction* KeyframeTrackAction::clone() const {
    return create(property_, keyframes_, tweenDuration_);
}

KeyframeTrackAction::Segment KeyframeTrackAction::segmentAt(size_t index) const {
    const std::vector<Keyframe>& keyframes = *keyframes_;
    if (tweenDuration_ > 0) {
        if (index == 0)
            return {0, tweenDuration_, nullptr, &keyframes[0]};
        --index;
    }
    return {tweenDuration_ + keyframes[index].time, tweenDuration_ + keyframes[index + 1].time,
            &keyframes[index], &keyframes[index + 1]};
}

void KeyframeTrackAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    started_ = false;
    if (segmentCount_ > 0)
        segment_ = segmentAt(0);
}

void KeyframeTrackAction::update(float progress) {
    float time = progress * duration_;
    while (next_ < segmentCount_) {
        const Segment& segment = segment_;
        if (time < segment.start)
            return;
        if (!started_) {
            start_ = property_.capture(target_);
            started_ = true;
        }
        if (time >= segment.end) {
            property_.arrive(target_, start_, segment.from, *segment.to);
            started_ = false;
            if (++next_ < segmentCount_)
                segment_ = segmentAt(next_);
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
