// The timeline player of a scene file: its sequences, the tracks of keyframes
// per node, and the base values the properties return to when a sequence
// that does not animate them runs.
//
// Running a sequence stops the player's own tweens, sets each animated
// property to its first keyframe at once (or tweens it there over the tween
// duration), then plays the keyframes; when the sequence ends, a chained
// sequence starts and the completed callback runs (every time, for every
// sequence, until it is replaced).
//
// Ownership: the player does not hold its nodes or its callback's target; it
// watches them. Whoever holds the tree holds the player (a screen keeps one
// reference on it). A node destroyed before a sequence runs is skipped (a
// gone root is logged and nothing plays). Its tweens keep the player alive
// while they run, and the completed callback keeps its target alive for the
// length of the call, so a callback may remove the whole tree. A sequence
// started anew waits with the end action of the last one (and plays through
// its track actions), so a restart allocates no action.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/base/RefArray.h"
#include "reef/base/RefPtr.h"
#include "reef/base/Selectors.h"
#include "reef/base/WeakRef.h"
#include "reef/ccb/TimelineData.h"

namespace reef {

class ActionInterval;
class AnimatedProperty;
class KeyframeTrackAction;
class Node;

class TimelinePlayer : public Ref {
public:
    TimelinePlayer();
    ~TimelinePlayer() override;
    static TimelinePlayer* create();

    // --- Playing ---
    /// Runs the sequence by name; an unknown name is logged and changes nothing.
    void runSequence(const std::string& name, float tweenDuration = 0);
    void runSequence(int sequenceId, float tweenDuration = 0);
    /// Called (on `target`, not retained) each time any sequence ends; null clears it.
    void setCompletedCallback(Ref* target, CallSelector selector);
    /// Calls `callback` each time any sequence ends while `guard` lives (kept alive for the
    /// call; not retained between calls); a null guard or an empty callback clears it.
    void setCompletedCallback(Ref* guard, std::function<void()> callback);
    void clearCompletedCallback() { setCompletedCallback(nullptr, std::function<void()>()); }
    /// The running sequence's name, or "" when none runs.
    std::string getRunningSequenceName() const;
    /// The name of the sequence that ended last, or "".
    const std::string& getLastCompletedSequenceName() const;
    const std::vector<TimelineSequence>& getSequences() const { return sequences_; }
    /// The id of the sequence named `name`, or -1.
    int getSequenceId(const std::string& name) const;
    int getAutoPlaySequenceId() const { return autoPlaySequenceId_; }
    Node* getRootNode() const { return rootNode_.get(); }

    // --- What the reader gives it ---
    void setSequences(std::vector<TimelineSequence> sequences, int autoPlaySequenceId);
    void setRootNode(Node* root) { rootNode_.reset(root); }
    /// What positions of nodes without a parent are relative to.
    void setRootContainerSize(const Size& size) { rootContainerSize_ = size; }
    const Size& getRootContainerSize() const { return rootContainerSize_; }
    void setResolutionScale(float scale) { resolutionScale_ = scale; }
    float getResolutionScale() const { return resolutionScale_; }
    void addTrack(Node* node, TimelineTrack track);
    /// Whether any sequence animates `property` of `node`.
    bool isAnimated(Node* node, std::string_view property) const;
    /// The raw value the file gave the property (items of the property's layout).
    void setBaseValue(Node* node, const std::string& property, PropertyValue value);
    /// The registered base value, or null.
    const PropertyValue* getBaseValue(Node* node, const std::string& property) const;
    /// Hands the tracks and base values of `from` to `to` (a sub-file's root).
    void moveAnimations(Node* from, Node* to);
    /// Keeps the player of a sub-file alive as long as this one.
    void addSubPlayer(TimelinePlayer* player) { subPlayers_.pushBack(player); }

    /// The end of a sequence, from the player's own end action.
    void sequenceEnded(int sequenceId);
    /// Keeps a stopped end action for the next sequence (see `spareEnd_`).
    void keepSpareEndAction(ActionInterval* end);

private:
    /// A track as the player keeps it: its keyframes are shared with the actions that play
    /// them (a looping sequence starts its tracks every cycle), which may outlive the player.
    struct Track {
        int sequenceId = 0;
        std::string property;
        PropertyType type = PropertyType::Position;
        /// What `property` of `type` animates (an `AnimatedProperty::Kind`), found once when
        /// the track is added rather than by name at every start.
        int kind = 0;
        std::shared_ptr<const std::vector<Keyframe>> keyframes;
    };
    struct NodeTimeline {
        WeakRef<Node> node;
        std::vector<Track> tracks;
        std::unordered_map<std::string, PropertyValue> baseValues;

        /// The base value of `property`, or null.
        const PropertyValue* baseValue(const std::string& property) const;
    };

    /// The timeline of `node`, fresh if a destroyed node at the same address had one.
    NodeTimeline& timelineOf(Node* node);
    void stopTimelineActions(Node* node) const;
    /// Plays `keyframes` of `property` on `node`, tagged as the player's own: in
    /// `nodeAction`, the action of the node's tracks in this sequence, made by its first.
    void startTrack(Node* node, const AnimatedProperty& property,
                    std::shared_ptr<const std::vector<Keyframe>> keyframes, float tweenDuration,
                    KeyframeTrackAction*& nodeAction) const;
    void playTrack(Node* node, const NodeTimeline& timeline, const Track& track,
                   float tweenDuration, KeyframeTrackAction*& nodeAction) const;
    void resetToBaseValues(Node* node, const NodeTimeline& timeline, int sequenceId,
                           float tweenDuration, KeyframeTrackAction*& nodeAction) const;

    std::vector<TimelineSequence> sequences_;
    int autoPlaySequenceId_ = -1;
    int runningSequenceId_ = -1;
    int lastCompletedSequenceId_ = -1;
    WeakRef<Node> rootNode_;
    Size rootContainerSize_;
    float resolutionScale_ = 1;
    std::unordered_map<Node*, NodeTimeline> nodes_;
    /// The track actions this player made (one per animated node and sequence), played again
    /// once nothing else holds them, so that starting a sequence anew (a hit spark's, a swim
    /// cycle's) allocates no action.
    mutable std::vector<RefPtr<ActionInterval>> trackActions_;
    /// The end action of the last sequence, once it stopped: the next sequence waits with it
    /// instead of a new one. Held only while it does not run, since a running end action
    /// holds the player.
    RefPtr<ActionInterval> spareEnd_;
    WeakRef<Ref> callbackGuard_;
    /// The callback: a member of the guard (kept as such, since copying a closure for each
    /// call allocates) or else a closure.
    CallSelector completedSelector_ = nullptr;
    std::function<void()> completed_;
    RefArray<TimelinePlayer> subPlayers_;
    /// Tags the player's own actions, so it stops only those.
    int actionTag_;
};

}  // namespace reef
