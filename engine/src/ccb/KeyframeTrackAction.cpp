#include "KeyframeTrackAction.h"

#include <algorithm>
#include <utility>

#include "reef/action/Easing.h"

namespace reef {

KeyframeTrackAction::KeyframeTrackAction(const AnimatedProperty& property, Keyframes keyframes,
                                         float tweenDuration)
    : tweenDuration_(tweenDuration) {
    tracks_.push_back(makeTrack(property, std::move(keyframes)));
    initWithDuration(tracks_.front().duration);
}

KeyframeTrackAction* KeyframeTrackAction::create(const AnimatedProperty& property,
                                                 Keyframes keyframes, float tweenDuration) {
    auto* action = new KeyframeTrackAction(property, std::move(keyframes), tweenDuration);
    action->autorelease();
    return action;
}

KeyframeTrackAction::Track KeyframeTrackAction::makeTrack(const AnimatedProperty& property,
                                                          Keyframes keyframes) const {
    Track track{property, std::move(keyframes), 0, 0, 0, {}, false, false, {}};
    // As an action of its own would keep it (initWithDuration): never below zero.
    track.duration = std::max(tweenDuration_ + track.keyframes->back().time, 0.0f);
    track.segmentCount = track.keyframes->size() - 1 + (tweenDuration_ > 0 ? 1 : 0);
    return track;
}

void KeyframeTrackAction::reset(const AnimatedProperty& property, Keyframes keyframes,
                                float tweenDuration) {
    tweenDuration_ = tweenDuration;
    // Kept room: a spark's restart allocates nothing.
    tracks_.clear();
    tracks_.push_back(makeTrack(property, std::move(keyframes)));
    initWithDuration(tracks_.front().duration);
}

void KeyframeTrackAction::addTrack(const AnimatedProperty& property, Keyframes keyframes) {
    tracks_.push_back(makeTrack(property, std::move(keyframes)));
    if (target_)
        restart(tracks_.back());
    initWithDuration(std::max(duration_, tracks_.back().duration));
}

KeyframeTrackAction* KeyframeTrackAction::clone() const {
    auto* copy = create(tracks_.front().property, tracks_.front().keyframes, tweenDuration_);
    for (size_t i = 1; i < tracks_.size(); ++i)
        copy->addTrack(tracks_[i].property, tracks_[i].keyframes);
    return copy;
}

KeyframeTrackAction::Segment KeyframeTrackAction::segmentAt(const Track& track,
                                                            size_t index) const {
    const std::vector<Keyframe>& keyframes = *track.keyframes;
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
    segment.ends = track.property.endsOf(from, *segment.to);
    return segment;
}

void KeyframeTrackAction::restart(Track& track) const {
    track.next = 0;
    track.started = false;
    track.finished = false;
    if (track.segmentCount > 0)
        track.segment = segmentAt(track, 0);
}

void KeyframeTrackAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Track& track : tracks_)
        restart(track);
}

void KeyframeTrackAction::play(Track& track, float progress) {
    const AnimatedProperty& property = track.property;
    float time = progress * track.duration;
    while (track.next < track.segmentCount) {
        const Segment& segment = track.segment;
        if (time < segment.start)
            return;
        if (!track.started) {
            track.start = property.capture(target_);
            track.started = true;
        }
        if (time >= segment.end) {
            property.arrive(target_, track.start, segment.ends, *segment.to);
            track.started = false;
            if (++track.next < track.segmentCount)
                track.segment = segmentAt(track, track.next);
            continue;
        }
        if (!property.isDiscrete()) {
            float linear = (time - segment.start) / (segment.end - segment.start);
            // The tween into the first keyframe runs straight.
            float eased = segment.ends.hasFrom
                              ? ease(segment.easing, linear, segment.easingParameter)
                              : linear;
            property.tween(target_, track.start, segment.ends, eased);
        }
        return;
    }
}

void KeyframeTrackAction::step(float dt) {
    // ActionInterval's step, with each track's progress worked out as its own action's would
    // be: from the elapsed time and its own length, 1 once that is reached.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    playTracks();
}

void KeyframeTrackAction::update(float progress) {
    // Only called from outside (the action manager steps the action): every track at it.
    for (Track& track : tracks_)
        play(track, progress);
}

void KeyframeTrackAction::playTracks() {
    const double elapsed = elapsed_;
    for (Track& track : tracks_) {
        if (track.finished)
            continue;
        // No step after a track's end, as its action would have stopped.
        track.finished = elapsed + kEndTolerance >= track.duration;
        play(track, track.finished ? 1.0f : static_cast<float>(elapsed / track.duration));
        // A setting that stopped the node's actions ("start" may) ends the other tracks too,
        // as it would have stopped their actions.
        if (!target_)
            return;
    }
}

}  // namespace reef
