#include "reef/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "reef/base/Check.h"
#include "reef/base/DeterministicMath.h"
#include "reef/base/Guarded.h"
#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/runtime/Action.h"
#include "reef/runtime/ActionManager.h"
#include "reef/runtime/EngineContext.h"
#include "reef/runtime/Scheduler.h"

namespace reef {
namespace {

// One counter serves all parents, so a later arrival has the larger number whichever parent it
// joins.
unsigned long nextOrderOfArrival = 1;

// Nodes unschedule themselves when destroyed, so the scheduler need not hold them.
constexpr auto kNodeHold = Scheduler::TargetHold::Unowned;

/// The children of a node as they were when a walk over them began, each held until the
/// walk ends: a lifecycle call may remove or add children. Released in order, as a copied
/// RefArray would be. The lists are kept for reuse (one per level of the walk), so nodes
/// entering and leaving the stage allocate nothing for this once warm.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const RefArray<Node>& children) {
        if (children.empty())
            return;  // most nodes: no list needed
        items_ = takeList();
        items_.assign(children.begin(), children.end());
        for (Node* child : items_)
            child->retain();
    }
    ~ChildrenSnapshot() {
        for (Node* child : items_)
            child->release();
        if (items_.capacity() == 0)
            return;
        items_.clear();
        spareLists().push_back(std::move(items_));
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::vector<Node*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Node*>::const_iterator end() const { return items_.end(); }

private:
    static std::vector<std::vector<Node*>>& spareLists() {
        // Leaked on purpose: nodes may still be released during static destruction.
        thread_local auto* lists = new std::vector<std::vector<Node*>>();
        return *lists;
    }
    static std::vector<Node*> takeList() {
        std::vector<std::vector<Node*>>& lists = spareLists();
        if (lists.empty())
            return {};
        std::vector<Node*> list = std::move(lists.back());
        lists.pop_back();
        return list;
    }

    std::vector<Node*> items_;
};

}  // namespace

Node::Node() : context_(&EngineContext::current()) {}

Node::~Node() {
    // A child may outlive its parent if something else holds it, so its back pointer is cleared
    // before the array lets go of it.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->markWorldTransformDirty();
    }
    children_.clear();
    safeRelease(userObject_);
    // Nothing may call a destroyed node: its timers and actions go with it.
    context_->getScheduler().unscheduleAllForTarget(this);
    context_->getActionManager().forgetTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// A failed check leaves the tree as it was. The child's fields are complete before its enter calls
// run, so code in those calls already sees the new parent, order and tag.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!REEF_CHECK(child, "addChild: the child is null"))
        return;
    if (!REEF_CHECK(!child->parent_, "addChild: node %p already has a parent; remove it first",
                    static_cast<void*>(child))) {
        return;
    }
    // A cycle would make the walks up through parent_ and down through children_ endless. Adding a
    // node to itself is caught too, since isAncestorOf counts the node itself.
    if (!REEF_CHECK(!child->isAncestorOf(this),
                    "addChild: node %p is this node or one of its ancestors",
                    static_cast<void*>(child))) {
        return;
    }
    // The rule is that children_[child->indexInParent_] is the child, whether or not the array is
    // sorted at the moment. With three children present, the new one gets index 3.
    child->indexInParent_ = children_.size();
    children_.pushBack(child);
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    child->markWorldTransformDirty();
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The caller must have checked that the child belongs to this node. Exit and cleanup run while it
// is still attached, so they can use the parent.
void Node::detachChild(Node* child, bool cleanup) {
    auto keep = RefPtr<Node>::retain(child);  // lifecycle calls below may drop other references
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    if (child->parent_ != this)
        return;  // the exit calls removed it already
    child->parent_ = nullptr;
    child->markWorldTransformDirty();
    // Read after the lifecycle calls, because those may sort the array or remove siblings and so
    // change the index.
    size_t index = child->indexInParent_;
    children_.swapRemoveAt(index);
    if (index < children_.size()) {
        // The last child now fills the gap and takes over its index. Removing index 1 of five
        // moves the child at 4 to 1, which breaks the order; removing the last child moves nothing
        // and needs no sort.
        children_[index]->indexInParent_ = index;
        childrenDirty_ = true;
    }
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this)
            return true;
    }
    return false;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // When no child has the tag this passes null, which removeChild ignores.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so a caller that needs the node afterwards must keep
    // its own.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildrenSnapshot snapshot(children_);
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            detachChild(child, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Goes through the sorted list, so among equal tags the lowest z-order wins, then the earliest
    // arrival.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

namespace {

/// Sorts `items`, which are nearly always in order but for a few: children appended since
/// the last sort, and the last child moved into the gap of each removal. The leading run in
/// order stays put; after it, the items that break the order are set aside, sorted alone and
/// merged back from the end, so the cost grows with the children plus the few moved, where
/// sorting by insertion grew with their product. Returns the first index that may have
/// changed (the size when none did).
template <typename Before>
size_t sortNearlySorted(std::vector<Node*>& items, Before before) {
    const size_t count = items.size();
    size_t first = 0;
    while (first + 1 < count && before(items[first], items[first + 1]))
        ++first;
    if (first + 1 >= count)
        return count;
    thread_local std::vector<Node*> strays;
    strays.clear();
    size_t kept = first;  // items[0, kept) are in order; the loop compacts them in place
    for (size_t i = first; i < count; ++i) {
        Node* item = items[i];
        const bool afterKept = kept == 0 || before(items[kept - 1], item);
        const bool beforeNext = i + 1 == count || before(item, items[i + 1]);
        if (afterKept && beforeNext)
            items[kept++] = item;
        else
            strays.push_back(item);
    }
    std::sort(strays.begin(), strays.end(), before);
    size_t out = count;
    size_t left = strays.size();
    while (left > 0) {
        if (kept > 0 && before(strays[left - 1], items[kept - 1]))
            items[--out] = items[--kept];
        else
            items[--out] = strays[--left];
    }
    // The merge may move items of the leading run too: those before `kept` stay.
    return std::min(first, kept);
}

}  // namespace

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    // Arrivals are unique among siblings, so this order is total: any correct sort gives
    // the same result (kept sorted, the strays sorted, and the two merged).
    auto before = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_
                                        : a->orderOfArrival_ < b->orderOfArrival_;
    };
    std::vector<Node*>& children = children_.raw();
    for (size_t i = sortNearlySorted(children, before); i < children.size(); ++i)
        children[i]->indexInParent_ = i;
    childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this)
        return;
    child->zOrder_ = zOrder;
    // A fresh number puts the child after siblings of the same z-order, even when its own z-order
    // is unchanged.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        // The parent has to know, or its sorted list would go stale unnoticed.
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::setPosition(const Point& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor point and with it the
    // transform.
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::updateTransform() const {
    Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    if (ignoreAnchor_)
        origin += anchor;
    // Rotation is clockwise, so the angle in the usual counter-clockwise sense is negated.
    // The hit test reads these transforms: the same bits on every processor (DeterministicMath.h).
    if (rotation_ != 0 && rotation_ != turnedBy_) {
        // Kept for the next change that leaves the angle as it was (a bullet flying straight
        // moves every frame and never turns).
        turnedBy_ = rotation_;
        turnCosine_ = math::cosDegrees(-rotation_);
        turnSine_ = math::sinDegrees(-rotation_);
    }
    float cosine = rotation_ == 0 ? 1.0f : turnCosine_;
    float sine = rotation_ == 0 ? 0.0f : turnSine_;
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // Translate so that the anchor lands on the position.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
}

void Node::markTransformDirty() {
    transformDirty_ = true;
    markWorldTransformDirty();
}

void Node::markWorldTransformDirty() {
    // This holds because nodeToWorldTransform refreshes the ancestors first, so a fresh node never
    // sits below a stale one. It also makes a run of setter calls on a stale node cheap.
    if (worldDirty_)
        return;  // its subtree is stale already
    worldDirty_ = true;
    worldInverseDirty_ = true;
    for (Node* child : children_)
        child->markWorldTransformDirty();
}

AffineTransform Node::nodeToWorldTransform() const {
    if (worldDirty_) {
        // The local transform is applied first, then the parent's. Asking the parent refreshes the
        // whole chain up to the root.
        worldTransform_ = parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform()
                                  : nodeToParentTransform();
        worldDirty_ = false;
        worldInverseDirty_ = true;
    }
    return worldTransform_;
}

AffineTransform Node::worldToNodeTransform() const {
    // Fetched first so that the inverse is built from a current transform.
    AffineTransform toWorld = nodeToWorldTransform();
    if (worldInverseDirty_) {
        worldInverse_ = toWorld.inverted();
        worldInverseDirty_ = false;
    }
    return worldInverse_;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates, since only the local transform is applied.
    return nodeToParentTransform().apply(Rect{Point{}, contentSize_});
}

void Node::setUserObject(Ref* object) {
    // Retaining first matters when the same object is set again: releasing it first could destroy
    // it.
    safeRetain(object);
    safeRelease(userObject_);
    userObject_ = object;
}

void Node::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildrenSnapshot snapshot(children_);
    for (Node* child : snapshot)
        child->cleanup();
}

void Node::scheduleUpdateWithPriority(int priority) {
    usedTimers_ = true;
    // Scheduled paused on a node that is not running; onEnter resumes it. The callback holds a
    // bare pointer to the node, which the destructor's unscheduling makes acceptable.
    context_->getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                            !running_, kNodeHold);
}

void Node::unscheduleUpdate() {
    context_->getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(ScheduleSelector selector, float interval, unsigned repeat, float delay) {
    usedTimers_ = true;
    context_->getScheduler().schedule(selector, this, interval, repeat, delay, !running_,
                                      kNodeHold);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay) {
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(ScheduleSelector selector) {
    context_->getScheduler().unschedule(selector, this);
}

bool Node::isScheduled(ScheduleSelector selector) const {
    return context_->getScheduler().isScheduled(selector, const_cast<Node*>(this));
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    usedTimers_ = true;
    context_->getScheduler().schedule(std::move(callback), this, key, interval, repeat, delay,
                                      !running_, kNodeHold);
}

void Node::schedule(Ref* guard, std::function<void(float)> callback, const std::string& key,
                    float interval, unsigned repeat, float delay) {
    schedule(guardedBy(guard, std::move(callback)), key, interval, repeat, delay);
}

void Node::unschedule(const std::string& key) {
    context_->getScheduler().unschedule(key, this);
}

void Node::unscheduleAllSelectors() {
    // The flag spares nodes without timers a call to the scheduler. Pausing and resuming rely on
    // it as well, so timers should be set through the node's own methods, which raise it.
    if (std::exchange(usedTimers_, false))
        context_->getScheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    if (usedTimers_)
        context_->getScheduler().pauseTarget(this);
    if (usedActions_)
        context_->getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (usedTimers_)
        context_->getScheduler().resumeTarget(this);
    if (usedActions_)
        context_->getActionManager().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    // The flag is raised only when the manager takes the action; the action is returned either
    // way.
    if (context_->getActionManager().addAction(action, this, !running_))
        usedActions_ = true;
    return action;
}

void Node::stopAllActions() {
    if (std::exchange(usedActions_, false))
        context_->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    context_->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    context_->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return context_->getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return context_->getActionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// An invisible node hides its whole subtree. The transform is built from the one passed down, so
// drawing does not use the cached world transform.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!visible_)
        return;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    // Without cascading, children start again from full opacity, so fading of the ancestors stops
    // here too. With it, a node at 128 under a parent at 128 is drawn at about 0.25.
    float childOpacity = cascadeOpacity_ ? opacity : 1.0f;
    // This is the live array, not a copy, so children must not be added or removed during drawing.
    const RefArray<Node>& children = getChildren();
    size_t i = 0;
    // The list is sorted, so the negative z-orders come first and lie behind this node's own
    // picture. With -1, 0 and 2, one child is drawn before draw and two after.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) {
        children[i]->visit(renderer, toWorld, childOpacity);
    }
    draw(renderer, toWorld, opacity);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, toWorld, childOpacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace reef
