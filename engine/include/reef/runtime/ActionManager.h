// Runs every node's actions, once per frame after the timers.
//
// An action may remove its own node, stop its own actions or start new ones
// from inside its step (a call action, say): the manager keeps the target and
// the running action alive until the step returns, and a stopped action is
// never stepped again.
//
// Ownership: the manager retains the actions it runs, not their nodes. A node
// drops its actions when it is destroyed (Node's destructor calls
// forgetTarget), so a node removed without clean-up and let go by its owners
// dies with its actions instead of being kept alive by them.
//
// Actions are kept per target and stopped ones are dropped once per frame, so
// starting and stopping cost the same however many nodes run actions.
#pragma once

#include <cstddef>
#include <vector>

#include "reef/base/Ref.h"
#include "reef/runtime/PointerTable.h"

namespace reef {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (the action is retained while it runs). An action that
    /// is already running, on this node or another, is a mistake: reported and refused.
    /// Returns whether the action started. Nodes call this from Node::runAction; call that
    /// instead, so the node pauses, resumes and stops the action with itself. (A template
    /// only so that this header, which sits below the scene graph, need not know a node.)
    template <typename NodeType>
    bool addAction(Action* action, NodeType* target, bool paused) {
        return addAction(action, target, target, paused);
    }
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    /// Drops the actions of a node being destroyed, without stopping them (stop() may touch
    /// the node, which is half gone).
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    /// `lifetime` is the target seen as a Ref: what keeps it alive during a step.
    bool addAction(Action* action, Node* target, Ref* lifetime, bool paused);
    Element* find(Node* target) const;
    void stopAndDrop(Element& element, size_t index);
    /// Releases the manager's reference on a stopped action (later for the one stepping).
    void dropReference(Action* action);
    /// Removes the stopped slots of `element` and forgets it once it has no actions (elements
    /// themselves are deleted only by the frame's compaction, so no loop holds a freed one).
    void tidy(Element& element);
    void compact();
    /// A spare element, or a new one.
    Element* takeElement();

    PointerTable<Node, Element> byTarget_;
    std::vector<Element*> elements_;  // walk order: by each target's first action
    std::vector<Element*> spare_;     // elements let go, kept to be used again
    std::vector<size_t> walkCounts_;  // actions per element when this frame's walk began
    int removing_ = 0;                // depth of removal loops in progress
    bool updating_ = false;
    bool needsCompaction_ = false;  // an action stopped or an element died since the last one
    Action* stepping_ = nullptr;    // the action whose step runs now
    bool steppingDropped_ = false;  // it was stopped meanwhile: release it when the step ends
};

}  // namespace reef
