#include "reef/runtime/ActionManager.h"

#include <algorithm>
#include <utility>

#include "reef/base/Check.h"
#include "reef/base/RefPtr.h"
#include "reef/runtime/Action.h"

namespace reef {

struct ActionManager::Element {
    Node* target = nullptr;        // not retained: the node forgets its actions when it dies
    Ref* lifetime = nullptr;       // the same node as a Ref
    std::vector<Action*> actions;  // retained; null marks a slot stopped mid-update
    bool paused = false;
    bool dead = false;   // forgotten: never touched again, deleted by the frame's compaction
    bool holes = false;  // an action stopped: the frame's compaction removes its slot

    bool empty() const {
        return std::all_of(actions.begin(), actions.end(), [](Action* a) { return !a; });
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* element : elements_)
        delete element;
    for (Element* element : spare_)
        delete element;
}

ActionManager::Element* ActionManager::find(Node* target) const {
    return byTarget_.find(target);
}

bool ActionManager::addAction(Action* action, Node* target, Ref* lifetime, bool paused) {
    if (!REEF_CHECK(action && target, "runAction: needs an action and a node"))
        return false;
    if (!REEF_CHECK(!action->running_,
                    "runAction: the action already runs on node %p; clone() it to run it on %p",
                    static_cast<void*>(action->getOriginalTarget()), static_cast<void*>(target))) {
        return false;
    }
    Element* element = find(target);
    if (!element) {
        element = takeElement();
        element->target = target;
        element->lifetime = lifetime;
        element->paused = paused;
        elements_.push_back(element);
        byTarget_.set(target, element);
    }
    action->retain();
    action->running_ = true;
    element->actions.push_back(action);
    action->startWithTarget(target);
    return true;
}

void ActionManager::stopAndDrop(Element& element, size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    element.holes = true;
    needsCompaction_ = true;
    action->running_ = false;
    action->stop();
    dropReference(action);
}

void ActionManager::dropReference(Action* action) {
    // The action being stepped keeps this reference until its step returns, as if the
    // walk had retained it for the step (which costs a retain and a release per action).
    if (action == stepping_ && !steppingDropped_) {
        steppingDropped_ = true;
        return;
    }
    action->release();
}

void ActionManager::tidy(Element& element) {
    // During the walk or a removal loop (a stopping action may stop others) the slots stay;
    // the frame's compaction tidies up.
    if (updating_ || removing_ > 0 || element.dead)
        return;
    std::erase(element.actions, nullptr);
    if (!element.actions.empty())
        return;
    byTarget_.erase(element.target);
    element.dead = true;
    needsCompaction_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->running_)
        return;
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    auto& actions = element->actions;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end())
        return;
    stopAndDrop(*element, static_cast<size_t>(it - actions.begin()));
    tidy(*element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            stopAndDrop(*element, i);
            break;
        }
    }
    tidy(*element);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    // Index by index: a stopping action may start or stop others on the same node.
    ++removing_;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i])
            stopAndDrop(*element, i);
    }
    --removing_;
    tidy(*element);
}

void ActionManager::removeAllActions() {
    // The targets are copied first, since a stopping action may start one on another node and so
    // grow elements_.
    std::vector<Node*> targets;
    for (Element* element : elements_) {
        if (!element->dead)
            targets.push_back(element->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::forgetTarget(Node* target) {
    Element* element = byTarget_.find(target);
    if (!element)
        return;
    byTarget_.erase(target);
    element->dead = true;
    needsCompaction_ = true;
    std::vector<Action*> actions;
    actions.swap(element->actions);
    for (Action* action : actions) {
        if (!action)
            continue;
        action->running_ = false;
        action->target_ = nullptr;
        dropReference(action);
    }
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

ActionManager::Element* ActionManager::takeElement() {
    if (spare_.empty())
        return new Element();
    Element* element = spare_.back();
    spare_.pop_back();
    return element;
}

void ActionManager::compact() {
    // Most frames stop nothing: then there is nothing to look through.
    if (!std::exchange(needsCompaction_, false))
        return;
    std::erase_if(elements_, [&](Element* element) {
        if (!element->dead) {
            if (!std::exchange(element->holes, false))
                return false;
            std::erase(element->actions, nullptr);
            if (!element->actions.empty())
                return false;
            byTarget_.erase(element->target);
        }
        // Kept for the next node that runs an action, its list's room included.
        element->target = nullptr;
        element->lifetime = nullptr;
        element->actions.clear();
        element->paused = element->dead = element->holes = false;
        spare_.push_back(element);
        return true;
    });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during the walk, on any node, take their first step next frame:
    // the walk covers only what existed when it began. Elements are heap objects, so
    // the list may grow meanwhile without moving them.
    walkCounts_.clear();
    for (Element* element : elements_)
        walkCounts_.push_back(element->actions.size());
    // Counts in locals: the steps may touch the manager, so its members are read again
    // after every call.
    const size_t walked = walkCounts_.size();
    for (size_t i = 0; i < walked; ++i) {
        Element* element = elements_[i];
        if (element->dead || element->paused)
            continue;
        auto keepTarget = RefPtr<Ref>::retain(element->lifetime);
        const size_t count = walkCounts_[i];
        for (size_t j = 0; j < count; ++j) {
            Action* action = element->actions[j];
            if (!action)
                continue;
            stepping_ = action;
            action->step(dt);
            if (element->actions[j] == action && action->isDone())
                stopAndDrop(*element, j);
            stepping_ = nullptr;
            if (std::exchange(steppingDropped_, false))
                action->release();
            if (element->paused)
                break;
        }
    }
    updating_ = false;
    compact();
}

}  // namespace reef
