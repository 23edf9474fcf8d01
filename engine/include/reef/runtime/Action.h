// The base classes of actions: something that changes a node over time.
//
// An action is started on a target node by the action manager (Node::runAction),
// stepped once per frame and stopped when done. The target is not retained by
// the action: the action manager keeps it alive for the length of each step.
// One instance runs on one node at a time; clone() it to run it on several.
#pragma once

#include "reef/base/Ref.h"

namespace reef {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// A fresh, unstarted copy (autoreleased), so one description can run on many nodes.
    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is removed; the target is cleared.
    virtual void stop();
    /// Advances by `dt` seconds of the frame.
    virtual void step(float dt) = 0;
    /// Applies the state at `progress` from 0 (start) to 1 (end).
    virtual void update(float progress) = 0;

    Node* getTarget() const { return target_; }
    /// The node the action was started on, kept after stop() for the manager's bookkeeping.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Whether the action manager runs this instance on a node right now.
    bool isRunning() const { return running_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    friend class ActionManager;
    bool running_ = false;
};

/// An action with a duration in seconds (zero for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    /// The action that undoes this one, or null where none exists (autoreleased).
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

/// An action spread over its duration. The first step after starting applies
/// progress 0, so an action started during a frame's timers does not lose that frame.
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;

protected:
    /// Frame times arrive as floats: fifty frames of 1/50 s add up to a hair under one second.
    static constexpr double kEndTolerance = 1e-6;

    bool initWithDuration(float duration);

    // A double, so that frame times that floats round down (1/60 s) still add up to the duration.
    double elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

}  // namespace reef
