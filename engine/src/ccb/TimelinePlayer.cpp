#include "reef/ccb/TimelinePlayer.h"

#include <algorithm>
#include <utility>

#include "AnimatedProperty.h"
#include "KeyframeTrackAction.h"
#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/runtime/Action.h"
#include "reef/scene/Node.h"

namespace reef {
namespace {

// Each player tags its actions with a tag of its own, so a file's player and
// its sub-files' players never stop each other's tweens on a shared node.
int nextActionTag = 0x7eef0000;

/// Waits out a sequence on the root node, then tells the player. While it runs it holds the
/// player, so the player outlives a callback that removes the whole tree; once stopped it
/// lets go and the player keeps it for its next sequence.
class SequenceEndAction : public ActionInterval {
public:
    static SequenceEndAction* create(TimelinePlayer* player, int sequenceId, float duration) {
        auto* action = new SequenceEndAction();
        action->reset(player, sequenceId, duration);
        action->autorelease();
        return action;
    }
    /// Makes a stopped action, held by nothing else, wait out `sequenceId` as if new.
    void reset(TimelinePlayer* player, int sequenceId, float duration) {
        player_.reset(player);
        sequenceId_ = sequenceId;
        ended_ = false;
        initWithDuration(duration);
    }
    SequenceEndAction* clone() const override {
        return create(player_.get(), sequenceId_, duration_);
    }
    void update(float progress) override {
        if (progress < 1 || ended_ || !player_)
            return;
        ended_ = true;
        // A local reference: the player's callback may stop this action.
        RefPtr<TimelinePlayer> player = player_;
        player->sequenceEnded(sequenceId_);
    }
    void stop() override {
        ActionInterval::stop();
        // Stopped (at its end or by the next sequence): the player keeps it, not it the
        // player. An action whose node is destroyed is not stopped; it goes, and lets go.
        if (RefPtr<TimelinePlayer> player = std::move(player_))
            player->keepSpareEndAction(this);
    }

private:
    SequenceEndAction() = default;

    RefPtr<TimelinePlayer> player_;
    int sequenceId_ = 0;
    bool ended_ = false;
};

const PropertyValue kNoValue;

}  // namespace

void TimelinePlayer::startTrack(Node* node, const AnimatedProperty& property,
                                std::shared_ptr<const std::vector<Keyframe>> keyframes,
                                float tweenDuration, KeyframeTrackAction*& nodeAction) const {
    // The node's later tracks join the action of its first.
    if (nodeAction) {
        nodeAction->addTrack(property, std::move(keyframes));
        return;
    }
    KeyframeTrackAction* action = nullptr;
    for (const RefPtr<ActionInterval>& kept : trackActions_) {
        // Held only here: finished or stopped, and let go by the action manager.
        if (kept->getReferenceCount() == 1) {
            action = static_cast<KeyframeTrackAction*>(kept.get());
            action->reset(property, std::move(keyframes), tweenDuration);
            break;
        }
    }
    if (!action) {
        action = KeyframeTrackAction::create(property, std::move(keyframes), tweenDuration);
        trackActions_.push_back(RefPtr<ActionInterval>::retain(action));
    }
    action->setTag(actionTag_);
    node->runAction(action);
    nodeAction = action;
}

TimelinePlayer::TimelinePlayer() : actionTag_(nextActionTag++) {}

TimelinePlayer::~TimelinePlayer() = default;

TimelinePlayer* TimelinePlayer::create() {
    auto* player = new TimelinePlayer();
    player->autorelease();
    return player;
}

void TimelinePlayer::setSequences(std::vector<TimelineSequence> sequences, int autoPlaySequenceId) {
    sequences_ = std::move(sequences);
    autoPlaySequenceId_ = autoPlaySequenceId;
    lastCompletedSequenceId_ = -1;  // an id of the sequences replaced
}

int TimelinePlayer::getSequenceId(const std::string& name) const {
    for (const auto& sequence : sequences_) {
        if (sequence.name == name)
            return sequence.id;
    }
    return -1;
}

std::string TimelinePlayer::getRunningSequenceName() const {
    return runningSequenceId_ >= 0 ? sequences_[static_cast<size_t>(runningSequenceId_)].name : "";
}

// Returns a reference, hence the static empty string for the case of no completed sequence. A name
// taken from sequences_ is valid only until setSequences() replaces the list.
const std::string& TimelinePlayer::getLastCompletedSequenceName() const {
    static const std::string none;
    return lastCompletedSequenceId_ >= 0
               ? sequences_[static_cast<size_t>(lastCompletedSequenceId_)].name
               : none;
}

void TimelinePlayer::setCompletedCallback(Ref* target, CallSelector selector) {
    if (!target || !selector) {
        clearCompletedCallback();
        return;
    }
    // The guard is the target: it is alive whenever the call is made.
    callbackGuard_.reset(target);
    completedSelector_ = selector;
    completed_ = std::function<void()>();
}

void TimelinePlayer::setCompletedCallback(Ref* guard, std::function<void()> callback) {
    bool set = guard && callback;
    callbackGuard_.reset(set ? guard : nullptr);
    completedSelector_ = nullptr;
    completed_ = set ? std::move(callback) : std::function<void()>();
}

// Finds or creates the node's entry. The map is keyed by address, so a new node may land on the
// key of a destroyed one; the weak reference then no longer matches, and the stale tracks and base
// values are thrown away.
TimelinePlayer::NodeTimeline& TimelinePlayer::timelineOf(Node* node) {
    NodeTimeline& timeline = nodes_[node];
    if (timeline.node.get() != node) {
        timeline = NodeTimeline{};
        timeline.node.reset(node);
    }
    return timeline;
}

void TimelinePlayer::addTrack(Node* node, TimelineTrack track) {
    if (track.keyframes.empty())
        return;
    if (!AnimatedProperty::kindOf(track.property, track.type)) {
        log("timeline: property '%s' of type %s is not animated; its track is ignored",
            track.property.c_str(), std::string(propertyTypeName(track.type)).c_str());
        return;
    }
    int kind = static_cast<int>(*AnimatedProperty::kindOf(track.property, track.type));
    timelineOf(node).tracks.push_back(
        {track.sequenceId, std::move(track.property), track.type, kind,
         std::make_shared<const std::vector<Keyframe>>(std::move(track.keyframes))});
}

bool TimelinePlayer::isAnimated(Node* node, std::string_view property) const {
    auto found = nodes_.find(node);
    if (found == nodes_.end())
        return false;
    for (const auto& track : found->second.tracks) {
        if (track.property == property)
            return true;
    }
    return false;
}

void TimelinePlayer::setBaseValue(Node* node, const std::string& property, PropertyValue value) {
    timelineOf(node).baseValues[property] = std::move(value);
}

const PropertyValue* TimelinePlayer::getBaseValue(Node* node, const std::string& property) const {
    auto found = nodes_.find(node);
    return found == nodes_.end() ? nullptr : found->second.baseValue(property);
}

const PropertyValue* TimelinePlayer::NodeTimeline::baseValue(const std::string& property) const {
    auto base = baseValues.find(property);
    return base == baseValues.end() ? nullptr : &base->second;
}

// Hands over tracks and base values together; whatever `to` had before is replaced. Actions
// already running on `from` are not moved.
void TimelinePlayer::moveAnimations(Node* from, Node* to) {
    auto found = nodes_.find(from);
    if (found == nodes_.end())
        return;
    // Moved out and erased first, so the call also works when `from` and `to` are the same node.
    NodeTimeline timeline = std::move(found->second);
    nodes_.erase(found);
    timeline.node.reset(to);
    nodes_[to] = std::move(timeline);
}

void TimelinePlayer::runSequence(const std::string& name, float tweenDuration) {
    int id = getSequenceId(name);
    if (id < 0) {
        log("timeline: no sequence named '%s'", name.c_str());
        return;
    }
    runSequence(id, tweenDuration);
}

void TimelinePlayer::runSequence(int sequenceId, float tweenDuration) {
    if (sequenceId < 0 || sequenceId >= static_cast<int>(sequences_.size())) {
        log("timeline: no sequence %d", sequenceId);
        return;
    }
    RefPtr<Node> root = rootNode_.lock();
    if (!root) {
        log("timeline: sequence '%s' has no root node to run on",
            sequences_[static_cast<size_t>(sequenceId)].name.c_str());
        return;
    }
    tweenDuration = std::max(tweenDuration, 0.0f);
    stopTimelineActions(root.get());
    // Nodes destroyed since the file was read (removed by the game, say) are forgotten.
    std::erase_if(nodes_, [](const auto& entry) { return !entry.second.node; });
    for (auto& [node, timeline] : nodes_) {
        stopTimelineActions(node);
        KeyframeTrackAction* nodeAction = nullptr;
        for (const Track& track : timeline.tracks) {
            if (track.sequenceId == sequenceId)
                playTrack(node, timeline, track, tweenDuration, nodeAction);
        }
        resetToBaseValues(node, timeline, sequenceId, tweenDuration, nodeAction);
    }
    runningSequenceId_ = sequenceId;
    const TimelineSequence& sequence = sequences_[static_cast<size_t>(sequenceId)];
    float duration = sequence.duration + tweenDuration;
    // The spare is taken out first: running, the end action holds the player.
    RefPtr<ActionInterval> end = std::move(spareEnd_);
    if (end && end->getReferenceCount() == 1) {
        static_cast<SequenceEndAction*>(end.get())->reset(this, sequenceId, duration);
    } else {
        end = RefPtr<ActionInterval>::retain(SequenceEndAction::create(this, sequenceId, duration));
    }
    end->setTag(actionTag_);
    root->runAction(end.get());
}

void TimelinePlayer::keepSpareEndAction(ActionInterval* end) {
    spareEnd_.reset(end);
}

// Loops because several tracks on one node carry the same tag. Actions with other tags are left
// running.
void TimelinePlayer::stopTimelineActions(Node* node) const {
    while (node->getActionByTag(actionTag_))
        node->stopActionByTag(actionTag_);
}

void TimelinePlayer::playTrack(Node* node, const NodeTimeline& timeline, const Track& track,
                               float tweenDuration, KeyframeTrackAction*& nodeAction) const {
    // A base value of another type (a damaged or odd file) is as good as none.
    const PropertyValue* base = timeline.baseValue(track.property);
    bool fits = base && valueFitsLayout(*base, propertyLayout(track.type));
    AnimatedProperty property(static_cast<AnimatedProperty::Kind>(track.kind),
                              fits ? *base : kNoValue, rootContainerSize_, resolutionScale_);
    if (tweenDuration <= 0)
        property.setAtOnce(node, track.keyframes->front().value);
    if (tweenDuration <= 0 && track.keyframes->size() == 1)
        return;
    startTrack(node, property, track.keyframes, tweenDuration, nodeAction);
}

void TimelinePlayer::resetToBaseValues(Node* node, const NodeTimeline& timeline, int sequenceId,
                                       float tweenDuration,
                                       KeyframeTrackAction*& nodeAction) const {
    // Each property that another sequence animates and this one does not goes back to its
    // base value, once, with the type of its first such track.
    const std::vector<Track>& tracks = timeline.tracks;
    auto animates = [&](auto first, auto last, const std::string& property, bool sameSequence) {
        return std::any_of(first, last, [&](const Track& track) {
            return track.property == property && (!sameSequence || track.sequenceId == sequenceId);
        });
    };
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        const PropertyValue* base = timeline.baseValue(it->property);
        if (!base || animates(tracks.begin(), tracks.end(), it->property, true) ||
            animates(tracks.begin(), it, it->property, false) ||
            !valueFitsLayout(*base, propertyLayout(it->type))) {
            continue;
        }
        AnimatedProperty property(static_cast<AnimatedProperty::Kind>(it->kind), *base,
                                  rootContainerSize_, resolutionScale_);
        if (tweenDuration <= 0) {
            // A single keyframe set at once; the setting reads only the leading items of the
            // base value, which are a keyframe's.
            property.setAtOnce(node, *base);
            continue;
        }
        auto back = std::make_shared<std::vector<Keyframe>>(1);
        size_t items = keyframeLayout(it->type).size();
        back->front().value.assign(base->begin(),
                                   base->begin() + static_cast<std::ptrdiff_t>(items));
        startTrack(node, property, std::move(back), tweenDuration, nodeAction);
    }
}

void TimelinePlayer::sequenceEnded(int sequenceId) {
    auto keep = RefPtr<TimelinePlayer>::retain(this);
    lastCompletedSequenceId_ = sequenceId;
    if (runningSequenceId_ == sequenceId)
        runningSequenceId_ = -1;
    // The chained sequence starts first, so a callback that runs another one wins.
    int next = sequences_[static_cast<size_t>(sequenceId)].chainedSequenceId;
    if (next >= 0)
        runSequence(next, 0);
    RefPtr<Ref> guard = callbackGuard_.lock();
    if (!guard)
        return;
    if (CallSelector selector = completedSelector_) {
        (guard.get()->*selector)();
        return;
    }
    if (!completed_)
        return;
    // A copy: the callback may replace itself (or clear the player's callback) while it runs.
    std::function<void()> completed = completed_;
    completed();
}

}  // namespace reef
