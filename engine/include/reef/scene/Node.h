// The scene-tree node: a transform, children ordered by z-order then arrival,
// a lifecycle, timers and actions.
//
// Ownership: a parent holds one reference on each child. removeFromParent()
// with clean-up also stops the timers and actions of the whole subtree. A
// node may remove itself or its parent from inside its own callbacks: the
// dispatchers keep what they call alive until the call returns.
//
// Timers and actions of a node that is not on stage are paused until it
// enters; they resume on enter and pause again on exit. Neither keeps the
// node alive: a node removed without clean-up and let go by its owners is
// destroyed, and its timers and actions with it. A node reaches the engine
// through the context that was current when it was made (EngineContext).
//
// The transform to world space is cached per node and marked stale, for the
// node and its subtree, whenever the node or an ancestor moves or changes
// parent, so repeated conversions of points cost one matrix product each.
#pragma once

#include <functional>
#include <string>

#include "reef/base/Color.h"
#include "reef/base/Geometry.h"
#include "reef/base/Ref.h"
#include "reef/base/RefArray.h"
#include "reef/base/Selectors.h"

namespace reef {

class Action;
class EngineContext;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    static Node* create();
    ~Node() override;
    virtual bool init();

    /// The engine this node runs in: its scheduler, action manager and touch dispatcher.
    EngineContext& getContext() const { return *context_; }

    // --- Tree ---
    /// Adds `child`; a null child, one that already has a parent or an ancestor of this node
    /// is a mistake (reported and refused).
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) {
        addChild(child, zOrder, child ? child->getTag() : kInvalidTag);
    }
    void addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }
    /// Removes the child at once; with clean-up its subtree's timers and actions stop too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// Children in draw order (z-order, then order of arrival).
    const RefArray<Node>& getChildren() const {
        // Inline: the tree walk asks every node for its children every frame.
        if (childrenDirty_)
            sortChildrenIfNeeded();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);

    // --- Transform ---
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point{x, position_.y}); }
    void setPositionY(float y) { setPosition(Point{position_.x, y}); }
    /// Anchor in unit coordinates of the content size: (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    /// Layers and scenes place their bottom-left corner at the position whatever the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    /// The x scale; meaningful when both scales are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// This node's space to its parent's. Inline: the tree walk asks every node every frame,
    /// and most are as they were.
    AffineTransform nodeToParentTransform() const {
        if (transformDirty_)
            updateTransform();
        return transform_;
    }
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    /// A touch's location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- Colour ---
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }
    /// When on, the renderer multiplies this node's opacity into its children's.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // --- User data ---
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    /// An object the node holds one reference on.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- Lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops timers and actions of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Timers ---
    /// Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Runs `selector` every `interval` seconds while on stage. Scheduling a selector that
    /// is already scheduled is a mistake: reported, and the first timer stays as it was.
    void schedule(ScheduleSelector selector, float interval = 0, unsigned repeat = 0xffffffffu,
                  float delay = 0);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    bool isScheduled(ScheduleSelector selector) const;
    /// A function timer under a key unique per node.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = 0xffffffffu, float delay = 0);
    /// A function timer under a key unique per node that runs only while `guard` lives
    /// (kept alive for each run): for a closure that writes another object than the node.
    void schedule(Ref* guard, std::function<void(float)> callback, const std::string& key,
                  float interval = 0, unsigned repeat = 0xffffffffu, float delay = 0);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Actions ---
    /// Starts an action; returns it. The node keeps running it while on stage. An action
    /// instance that already runs (here or on another node) is reported and not started.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- Drawing ---
    /// Walks this subtree in draw order: children below zero, this node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       float parentOpacity);
    /// Draws this node alone; `toWorld` maps its space to the world's.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity);

protected:
    void sortChildrenIfNeeded() const;
    /// The local transform changed: it and the world transforms of the subtree are stale.
    void markTransformDirty();

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool running_ = false;

private:
    /// Works out the transform to the parent anew, after a change.
    void updateTransform() const;
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOf(const Node* node) const;
    /// This node's and its subtree's world transforms are stale.
    void markWorldTransformDirty();

    EngineContext* context_;
    // Whether this node has ever had timers or actions since its last clean-up: most nodes
    // have none, and entering, leaving and cleaning up then skip the managers.
    bool usedTimers_ = false;
    bool usedActions_ = false;
    Node* parent_ = nullptr;
    // Removal moves the last child into the gap and marks the order stale, so removing
    // a child costs the same however many siblings it has.
    mutable RefArray<Node> children_;
    mutable size_t indexInParent_ = 0;  // where this node sits in its parent's children_
    mutable bool childrenDirty_ = false;
    unsigned long orderOfArrival_ = 0;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    // The cosine and sine of the last angle other than 0 the transform was worked out for.
    mutable float turnedBy_ = 0;
    mutable float turnCosine_ = 1;
    mutable float turnSine_ = 0;
    // Stale world transforms: a node marked stale has its whole subtree marked stale too.
    mutable AffineTransform worldTransform_;
    mutable AffineTransform worldInverse_;
    mutable bool worldDirty_ = true;
    mutable bool worldInverseDirty_ = true;
};

}  // namespace reef
