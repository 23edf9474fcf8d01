/*
 * Keeps the running actions of nodes and steps them once per update(). Each node with actions has
 * one heap-allocated Element holding its action list and pause flag, and the manager retains both
 * the node and the actions. Removal goes through stopAndDrop(), which only empties a slot;
 * removeEmpty() later closes the gaps and frees elements with nothing left. That split lets
 * callbacks add and remove actions during update() without disturbing its indices.
 */
#include "reef/action/ActionManager.h"

#include <algorithm>

#include "reef/action/Action.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

namespace reef {

struct ActionManager::Element {
    Node* target = nullptr;        // retained while the element exists
    std::vector<Action*> actions;  // retained; null marks a slot removed mid-update
    bool paused = false;

    bool empty() const {
        return std::all_of(actions.begin(), actions.end(), [](Action* a) { return !a; });
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(Node* target) const {
    for (Element* element : elements_) {
        if (element->target == target)
            return element;
    }
    return nullptr;
}

// `paused` counts only for a target that has no element yet; otherwise the element's present state
// stays. The action is retained and listed before it starts, so code run by startWithTarget() can
// already find or remove it.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        elements_.push_back(element);
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// The slot is emptied before stop() runs, so a callback that removes the same action again finds
// nothing and cannot release it twice. The release comes last because it may destroy the action.
void ActionManager::stopAndDrop(Element& element, size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (Element* element : elements_) {
        auto& actions = element->actions;
        auto it = std::find(actions.begin(), actions.end(), action);
        if (it != actions.end()) {
            stopAndDrop(*element, static_cast<size_t>(it - actions.begin()));
            break;
        }
    }
    removeEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (action && action->getTag() == tag) {
                stopAndDrop(*element, i);
                break;
            }
        }
    }
    removeEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i])
                stopAndDrop(*element, i);
        }
    }
    removeEmpty();
}

void ActionManager::removeAllActions() {
    // The targets are copied first, since each removal may erase from elements_.
    std::vector<Node*> targets;
    for (Element* element : elements_)
        targets.push_back(element->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag)
                return action;
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* element = find(target);
    if (!element)
        return 0;
    // Slots emptied during an update are null and do not count.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

// Does nothing during an update, whose walk relies on stable positions; update() calls it again
// when the walk is over.
void ActionManager::removeEmpty() {
    if (updating_)
        return;
    std::vector<Element*> emptied;
    std::erase_if(elements_, [&](Element* element) {
        if (!element->empty()) {
            std::erase(element->actions, nullptr);
            return false;
        }
        emptied.push_back(element);
        return true;
    });
    // Released after the list is consistent: a target's destructor may call back in.
    for (Element* element : emptied) {
        Node* target = element->target;
        delete element;
        target->release();
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during the walk, on any node, take their first step next frame:
    // the walk covers only what existed when it began. Elements are heap objects, so
    // the list may grow meanwhile without moving them.
    walkCounts_.clear();
    for (Element* element : elements_)
        walkCounts_.push_back(element->actions.size());
    // Index i fits both lists because elements_ can only grow at its end while updating_ is set.
    for (size_t i = 0; i < walkCounts_.size(); ++i) {
        Element* element = elements_[i];
        if (element->paused)
            continue;
        RefPtr<Node> keepTarget(element->target);
        for (size_t j = 0; j < walkCounts_[i]; ++j) {
            // Read by index, since a step that adds an action may reallocate the vector.
            Action* action = element->actions[j];
            if (!action)
                continue;
            // step() may remove this very action, and the manager's reference goes with it; this
            // one keeps the object alive until the checks below are done.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // An emptied slot means the action was already stopped and released during its step.
            if (element->actions[j] == action && action->isDone())
                stopAndDrop(*element, j);
            // A pause made by a step takes effect at once: the node's later actions wait as well.
            if (element->paused)
                break;
        }
    }
    // Cleared first, or removeEmpty() would return without doing anything.
    updating_ = false;
    removeEmpty();
}

}  // namespace reef
