// Plays one track of keyframes on its node: an optional tween into the first
// keyframe, then each segment from one keyframe to the next, shaped by the
// earlier keyframe's easing. Several segments passed in one frame all finish,
// in order, so discrete settings ("start", "visible") are never lost.
#pragma once

#include <vector>

#include "AnimatedProperty.h"
#include "reef/runtime/Action.h"

namespace reef {

class KeyframeTrackAction : public ActionInterval {
public:
    /// Autoreleased. `keyframes` must not be empty.
    static KeyframeTrackAction* create(AnimatedProperty property, std::vector<Keyframe> keyframes,
                                       float tweenDuration);
    KeyframeTrackAction* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    struct Segment {
        float start;
        float end;
        const Keyframe* from;  // null for the tween into the first keyframe
        const Keyframe* to;
    };

    KeyframeTrackAction(AnimatedProperty property, std::vector<Keyframe> keyframes,
                        float tweenDuration);

    AnimatedProperty property_;
    std::vector<Keyframe> keyframes_;
    float tweenDuration_;
    std::vector<Segment> segments_;
    size_t next_ = 0;
    bool started_ = false;
    AnimatedProperty::Start start_{};
};

}  // namespace reef
