// Plays the tracks of keyframes one node animates in a sequence: for each track an optional
// tween into its first keyframe, then each segment from one keyframe to the next, shaped by
// the earlier keyframe's easing. Several segments passed in one frame all finish, in order, so
// discrete settings ("start", "visible") are never lost.
//
// One action steps all of a node's tracks, in the order they were added, each as if it ran
// alone: its own progress from its own length, and no step after its end (a battle's hit
// sparks tween two properties each, a few thousand sparks at once, and one action a track
// cost a step of the action manager each).
//
// The keyframes are shared, not copied: a looping sequence starts its tracks every cycle.
// The action holds them, so it may outlive the player they came from.
#pragma once

#include <memory>
#include <vector>

#include "AnimatedProperty.h"
#include "reef/runtime/Action.h"

namespace reef {

class KeyframeTrackAction : public ActionInterval {
public:
    using Keyframes = std::shared_ptr<const std::vector<Keyframe>>;

    /// Autoreleased, with one track. `keyframes` must not be empty.
    static KeyframeTrackAction* create(const AnimatedProperty& property, Keyframes keyframes,
                                       float tweenDuration);
    /// Makes a finished action, held by nothing else, play `keyframes` alone as if new.
    void reset(const AnimatedProperty& property, Keyframes keyframes, float tweenDuration);
    /// Adds a track with the same tween duration, before the action's first step (it may
    /// already run on its node).
    void addTrack(const AnimatedProperty& property, Keyframes keyframes);
    size_t trackCount() const { return tracks_.size(); }
    KeyframeTrackAction* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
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
    struct Track {
        AnimatedProperty property;
        Keyframes keyframes;
        float duration = 0;
        size_t segmentCount = 0;
        size_t next = 0;
        /// Segment `next`, kept here: every frame reads it, and the keyframes lie elsewhere.
        Segment segment;
        bool started = false;
        bool finished = false;
        AnimatedProperty::Start start{};
    };

    KeyframeTrackAction(const AnimatedProperty& property, Keyframes keyframes, float tweenDuration);
    Track makeTrack(const AnimatedProperty& property, Keyframes keyframes) const;
    /// The `index`th segment of `track`: the tween into the first keyframe (when there is one)
    /// first.
    Segment segmentAt(const Track& track, size_t index) const;
    void restart(Track& track) const;
    /// Plays each track not yet at its end at the elapsed time.
    void playTracks();
    /// Plays `track` at `progress` of its own length.
    inline void play(Track& track, float progress);

    std::vector<Track> tracks_;
    float tweenDuration_;
};

}  // namespace reef
