// A window onto content larger than itself, moved by the finger.
//
// The scroll view is a layer whose content size is its view size; the content
// lives in a container node (getContainer()) whose position is the content
// offset. Offsets run from minContainerOffset() to maxContainerOffset(): (0, 0)
// puts the container's bottom-left corner at the view's; content smaller than
// the view rests against the view's left and top edges.
//
// Touches: the view registers a targeted handler that does not swallow, so
// buttons inside the content see the same touch. It claims one touch at a time
// that begins inside the view rectangle while the view and all its ancestors
// are visible. A finger that travels more than kDragThreshold points from where
// it went down makes the touch a drag; from then on the content follows the
// finger along the view's direction, the movement before the threshold
// included. On release the content keeps the finger's speed and slows down;
// with bounce on, a drag or fling may pass the edges and the content relaxes
// back; with bounce off every offset is clamped.
//
// Motion after release and animated offsets run on the scheduler while the view
// is on stage. The view does not retain its delegate.
#pragma once

#include <deque>

#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/scene/Layer.h"

namespace reef {

class ScrollViewDelegate;

enum class ScrollViewDirection {
    Horizontal,
    Vertical,
    Both,
};

class ScrollView : public Layer {
public:
    /// Points a finger travels from where it went down before the touch becomes a drag.
    static constexpr float kDragThreshold = 7;
    /// Seconds of setContentOffset(offset, true).
    static constexpr float kAnimationDuration = 0.15f;
    /// Seconds the content takes to relax back inside its edges.
    static constexpr float kBounceDuration = 0.15f;

    ScrollView() = default;
    /// A 200 x 200 view with an empty container.
    static ScrollView* create();
    /// A view of `viewSize` showing `container` (a new empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // --- View and content ---
    virtual void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    /// The node that holds the content; add content to it, not to the view.
    Node* getContainer() const { return container_.get(); }
    /// The size of the content (the container's content size).
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const { return container_->getContentSize(); }
    virtual void setDirection(ScrollViewDirection direction);
    ScrollViewDirection getDirection() const { return direction_; }

    // --- Offset ---
    /// Moves the content at once, or over kAnimationDuration when `animated`.
    /// Clamped to the edges when bounce is off.
    void setContentOffset(const Point& offset, bool animated = false);
    /// Moves the content to `offset` over `duration` seconds (at once when not positive).
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const { return container_->getPosition(); }
    /// The offset that shows the right and top ends of the content.
    Point minContainerOffset() const;
    /// The offset that shows the left and bottom ends of the content.
    Point maxContainerOffset() const;
    /// True while the content moves on its own: an animation, a fling or a bounce.
    bool isMoving() const { return motion_ != Motion::None; }

    // --- Behaviour ---
    /// On by default.
    void setBounceable(bool bounceable);
    bool isBounceable() const { return bounceable_; }
    /// When on (the default), drawing is cut to the view rectangle.
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // --- Zoom ---
    /// Scales the content about the point at the view's centre, within the minimum and
    /// maximum scale (1 and 1 by default, which leaves zoom off).
    void setZoomScale(float scale);
    float getZoomScale() const { return container_->getScale(); }
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }

    // --- Touch state ---
    /// True from the moment the current touch became a drag until it ends.
    bool isDragging() const { return dragging_; }
    /// Whether the current (or last) touch became a drag; cleared when the next touch begins.
    bool isTouchMoved() const { return touchMoved_; }
    /// Whether a world point lies inside the view rectangle.
    bool isInsideView(const Point& worldPoint) const;

    /// The delegate is not retained.
    virtual void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    /// A touch in progress ends as if cancelled; motion pauses until the view enters again.
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               float parentOpacity) override;

protected:
    /// The create() shape of scroll views: `new T`, initWithViewSize, autorelease.
    template <typename T>
    static T* createWithViewSize(const Size& viewSize, Node* container) {
        T* view = new T();
        if (!view->initWithViewSize(viewSize, container)) {
            delete view;
            return nullptr;
        }
        view->autorelease();
        return view;
    }
    /// Called after every change of the content offset; tells the delegate.
    virtual void didScroll();
    /// Moves the container without touching the running motion.
    void moveContainerTo(const Point& offset);
    /// The nearest offset inside the edges.
    Point clampOffset(const Point& offset) const;

private:
    enum class Motion { None, Animating, Decelerating };
    struct Sample {
        double time;
        Point offset;
    };

    bool isShownOnStage() const;
    Point alongDirection(const Point& delta) const;
    void startAnimation(const Point& target, float duration);
    void startMotion(Motion motion);
    void stopMotion();
    void stepMotion(float dt);
    void stepAnimation(float dt);
    void stepDeceleration(float dt);
    void letGo(bool dragged);
    void relax();
    void recordSample();
    Point releaseVelocity() const;
    void forgetTouch();

    RefPtr<Node> container_;
    ScrollViewDelegate* delegate_ = nullptr;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    float minScale_ = 1;
    float maxScale_ = 1;

    RefPtr<Touch> touch_;   // the one touch being followed
    Point lastTouchPoint_;  // in this node's space
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool caughtMotion_ = false;   // the touch stopped a fling or bounce
    std::deque<Sample> samples_;  // recent offsets of the drag, for the release speed

    Motion motion_ = Motion::None;
    Point animationFrom_;
    Point animationTo_;
    float animationDuration_ = 0;
    float animationElapsed_ = 0;
    Point velocity_;
};

}  // namespace reef
