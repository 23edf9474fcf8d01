// Plays one track of keyframes on its node: an optional tween into the first
// keyframe, then each segment from one keyframe to the next, shaped by the
// earlier keyframe's easing. Several segments passed in one frame all finish,
// in order, so discrete settings ("start", "visible") are never lost.
//
// The keyframes are shared, not copied: a looping sequence starts its tracks
// every cycle. The action holds them, so it may outlive the player they came from.
#pragma once

#include <memory>
#include <vector>

#include "AnimatedProperty.h"
#include "reef/runtime/Action.h"

namespace reef {

class KeyframeTrackAction : public ActionInterval {
public:
    using Keyframes = std::shared_ptr<const std::vector<Keyframe>>;

    /// Autoreleased. `keyframes` must not be empty.
    static KeyframeTrackAction* create(const AnimatedProperty& property, Keyframes keyframes,
                                       float tweenDuration);
    /// Makes a finished action, held by nothing else, play `keyframes` as if new.
    void reset(const AnimatedProperty& property, Keyframes keyframes, float tweenDuration);
    KeyframeTrackAction* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    struct Segment {
        float start = 0;
        float end = 0;
        const Keyframe* to = nullptr;
        // The earlier keyframe's easing (none for the tween into the first keyframe).
        EaseKind easing = EaseKind::Linear;
        float easingParameter = 0;
        AnimatedProperty::Ends ends;
    };

    KeyframeTrackAction(const AnimatedProperty& property, Keyframes keyframes, float tweenDuration);
    /// The `index`th segment: the tween into the first keyframe (when there is one) first.
    Segment segmentAt(size_t index) const;

    AnimatedProperty property_;
    Keyframes keyframes_;
    float tweenDuration_;
    size_t segmentCount_;
    size_t next_ = 0;
    /// Segment `next_`, kept here: every frame reads it, and the keyframes lie elsewhere.
    Segment segment_;
    bool started_ = false;
    AnimatedProperty::Start start_{};
};

}  // namespace reef
