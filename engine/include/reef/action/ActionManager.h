// Runs every node's actions, once per frame after the timers.
//
// An action may remove its own node, stop its own actions or start new ones
// from inside its step (a call action, say): the manager keeps the target and
// the running action alive until the step returns, and a stopped action is
// never stepped again.
#pragma once

#include <cstddef>
#include <vector>

#include "reef/base/Ref.h"

namespace reef {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (both retained while the action runs).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(Node* target) const;
    void stopAndDrop(Element& element, size_t index);
    void removeEmpty();

    std::vector<Element*> elements_;
    std::vector<size_t> walkCounts_;  // actions per element when this frame's walk began
    bool updating_ = false;
};

}  // namespace reef
