#include "KeyframeTrackAction.h"

#include <utility>

#include "reef/action/Easing.h"

namespace reef {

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

void KeyframeTrackAction::reset(const AnimatedProperty& property, Keyframes keyframes,
                                float tweenDuration) {
    property_ = property;
    keyframes_ = std::move(keyframes);
    tweenDuration_ = tweenDuration;
    segmentCount_ = keyframes_->size() - 1 + (tweenDuration_ > 0 ? 1 : 0);
    initWithDuration(tweenDuration_ + keyframes_->back().time);
}

KeyframeTrackAction* KeyframeTrackAction::clone() const {
    return create(property_, keyframes_, tweenDuration_);
}

KeyframeTrackAction::Segment KeyframeTrackAction::segmentAt(size_t index) const {
    const std::vector<Keyframe>& keyframes = *keyframes_;
    Segment segment;
    const Keyframe* from = nullptr;
    if (tweenDuration_ > 0 && index == 0) {
        segment.start = 0;
        segment.end = tweenDuration_;
        segment.to = &keyframes[0];
    } else {
        if (tweenDuration_ > 0)
            --index;
        from = &keyframes[index];
        segment.start = tweenDuration_ + from->time;
        segment.end = tweenDuration_ + keyframes[index + 1].time;
        segment.to = &keyframes[index + 1];
        segment.easing = from->easing;
        segment.easingParameter = from->easingParameter;
    }
    segment.ends = property_.endsOf(from, *segment.to);
    return segment;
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
            property_.arrive(target_, start_, segment.ends, *segment.to);
            started_ = false;
            if (++next_ < segmentCount_)
                segment_ = segmentAt(next_);
            continue;
        }
        if (!property_.isDiscrete()) {
            float linear = (time - segment.start) / (segment.end - segment.start);
            // The tween into the first keyframe runs straight.
            float eased = segment.ends.hasFrom
                              ? ease(segment.easing, linear, segment.easingParameter)
                              : linear;
            property_.tween(target_, start_, segment.ends, eased);
        }
        return;
    }
}

}  // namespace reef
