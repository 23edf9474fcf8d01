/*
 * Moves a container node inside a fixed-size view by drag, fling, timed animation and zoom, and
 * reports the changes to the delegate. A touch becomes a drag once past a threshold, and the
 * offsets sampled along it give a release velocity that either starts a deceleration or lets the
 * content relax inside its edges. Animation and deceleration share one timer and the state in
 * motion_, so at most one runs at a time. After setup, position changes go through
 * moveContainerTo, which calls the delegate at once; the delegate may therefore start or stop a
 * motion before that call returns.
 */
#include "reef/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "reef/base/DeterministicMath.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/render/Renderer.h"
#include "reef/ui/ScrollViewDelegate.h"

namespace reef {
namespace {

const char* const kMotionKey = "reef.ScrollView.motion";
constexpr Size kDefaultViewSize{200, 200};
// A fling loses 95% of its speed per second inside the edges and stops within a
// few frames past them, then relaxes back.
constexpr float kDecelerationRate = 3;
constexpr float kEdgeBrakingRate = 20;
// Below this speed (points per second) the content is at rest.
constexpr float kRestSpeed = 10;
// The release speed is the drag's average over its last tenth of a second.
constexpr double kVelocityWindow = 0.1;

double now() {
    return Director::getInstance()->getTotalTime();
}

bool isFinite(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWithViewSize<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    if (container && container->getParent()) {
        log("ScrollView: the container already has a parent; an empty one is used instead");
        container = nullptr;
    }
    // The container must exist before setViewSize runs, since clamping reads its size and scale.
    container_.reset(container ? container : Node::create());
    container_->setPosition(0, 0);
    addChild(container_.get());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
    if (!bounceable_)
        moveContainerTo(clampOffset(getContentOffset()));
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
    if (!bounceable_)
        moveContainerTo(clampOffset(getContentOffset()));
}

void ScrollView::setDirection(ScrollViewDirection direction) {
    // Limits drags alone, through alongDirection. A fling follows suit because its velocity comes
    // from the dragged offsets, but setContentOffset and zooming can still move the content on
    // both axes.
    direction_ = direction;
}

void ScrollView::setBounceable(bool bounceable) {
    bounceable_ = bounceable;
    if (!bounceable_)
        moveContainerTo(clampOffset(getContentOffset()));
}

// --- Offset ---

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    setContentOffsetInDuration(offset, animated ? kAnimationDuration : 0);
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!isFinite(offset)) {
        log("ScrollView: content offset (%g, %g) is not a number; the content stays put", offset.x,
            offset.y);
        return;
    }
    Point target = bounceable_ ? offset : clampOffset(offset);
    if (duration > 0) {
        startAnimation(target, duration);
        return;
    }
    // Stopping comes before the move: an animation that the delegate starts from its scroll
    // callback would otherwise be cancelled here.
    stopMotion();
    moveContainerTo(target);
}

// The lowest offset at which the content still covers the view. With a view 200 high, content 500
// high gives y = -300, and content 120 high gives y = 80. The y value is not capped at zero as x
// is, so short content rests against the top of the view.
Point ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    Size content{getContainerSize().width * container_->getScaleX(),
                 getContainerSize().height * container_->getScaleY()};
    return {std::min(view.width - content.width, 0.0f), view.height - content.height};
}

// For content 120 high in a view of 200 this is y = 80, equal to the minimum, so short content has
// a single resting place. Taller content ends at y = 0. Narrow content is held at x = 0 by both
// bounds.
Point ScrollView::maxContainerOffset() const {
    const Size& view = getViewSize();
    float contentHeight = getContainerSize().height * container_->getScaleY();
    return {0, std::max(view.height - contentHeight, 0.0f)};
}

// std::clamp needs low <= high on each axis. The two bounds guarantee it: the x minimum is capped
// at 0, and the y maximum is at least the y minimum.
Point ScrollView::clampOffset(const Point& offset) const {
    Point low = minContainerOffset();
    Point high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

// An unchanged offset returns early, so the delegate hears of real movement only.
void ScrollView::moveContainerTo(const Point& offset) {
    if (offset == getContentOffset())
        return;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll() {
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

// --- Zoom ---

void ScrollView::setZoomScale(float scale) {
    float clamped = std::max(minScale_, std::min(scale, maxScale_));
    float old = getZoomScale();
    if (!std::isfinite(clamped) || clamped <= 0 || clamped == old)
        return;
    // The content point under the middle of the view stays there. In a 200 by 200 view at offset
    // 0, going from scale 1 to 2 keeps point (100, 100) central, so the offset becomes 100 - 100 *
    // 2 = -100 on each axis.
    Point centre{getViewSize().width / 2, getViewSize().height / 2};
    Point underCentre = (centre - getContentOffset()) / old;
    container_->setScale(clamped);
    Point offset = centre - underCentre * clamped;
    // The new scale is already set, so the clamp uses the zoomed size and the scroll callback,
    // which precedes the zoom callback, sees the new scale.
    moveContainerTo(bounceable_ ? offset : clampOffset(offset));
    if (delegate_)
        delegate_->scrollViewDidZoom(this);
}

// --- Motion ---

void ScrollView::startAnimation(const Point& target, float duration) {
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationDuration_ = duration;
    animationElapsed_ = 0;
    startMotion(Motion::Animating);
}

void ScrollView::startMotion(Motion motion) {
    // The motion timer runs exactly while some motion does (see stopMotion).
    bool timerRuns = motion_ != Motion::None;
    // Going from one motion straight to another, as when a fling turns into a bounce, keeps the
    // timer already scheduled.
    motion_ = motion;
    if (!timerRuns)
        schedule([this](float dt) { stepMotion(dt); }, kMotionKey);
}

void ScrollView::stopMotion() {
    if (motion_ == Motion::None)
        return;
    motion_ = Motion::None;
    unschedule(kMotionKey);
}

void ScrollView::stepMotion(float dt) {
    if (motion_ == Motion::Animating) {
        stepAnimation(dt);
    } else if (motion_ == Motion::Decelerating) {
        stepDeceleration(dt);
    }
}

void ScrollView::stepAnimation(float dt) {
    animationElapsed_ += dt;
    float t = std::min(animationElapsed_ / animationDuration_, 1.0f);
    if (t >= 1) {
        // Stopped before the last move, so that a delegate can chain a new animation from the
        // scroll callback.
        stopMotion();
        moveContainerTo(animationTo_);
        return;
    }
    // At half the time t = 0.5 gives 1 - 0.25 = 0.75, so three quarters of the way is already
    // covered.
    float eased = 1 - (1 - t) * (1 - t);  // quick start, soft landing
    moveContainerTo(animationFrom_ + (animationTo_ - animationFrom_) * eased);
}

void ScrollView::stepDeceleration(float dt) {
    Point next = getContentOffset() + velocity_ * dt;
    if (!bounceable_) {
        // Without bouncing, an axis that reaches its edge loses its speed while the other keeps
        // sliding. The clamped offset is never past an edge, so only the gentler rate applies
        // below.
        Point clamped = clampOffset(next);
        if (clamped.x != next.x)
            velocity_.x = 0;
        if (clamped.y != next.y)
            velocity_.y = 0;
        next = clamped;
    }
    bool pastEdge = clampOffset(next) != next;
    // In a step of 1/60 s the speed is multiplied by about 0.95 inside the edges and about 0.72
    // past them.
    velocity_ = velocity_ * math::exp(-(pastEdge ? kEdgeBrakingRate : kDecelerationRate) * dt);
    moveContainerTo(next);
    // The delegate may have moved the content meanwhile; then that motion holds.
    if (motion_ == Motion::Decelerating && velocity_.length() < kRestSpeed)
        relax();
}

// Ends a fling or a hold: content inside the edges stops where it is, and content past them is
// animated back to the nearest allowed offset.
void ScrollView::relax() {
    Point inside = clampOffset(getContentOffset());
    if (inside == getContentOffset()) {
        stopMotion();
    } else {
        startAnimation(inside, kBounceDuration);
    }
}

// --- Touches ---

void ScrollView::registerWithTouchDispatcher() {
    // Not swallowing: buttons inside the content see the same touch.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                       false);
}

bool ScrollView::isShownOnStage() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return isRunning();
}

bool ScrollView::isInsideView(const Point& worldPoint) const {
    return Rect{Point{}, getViewSize()}.containsPoint(convertToNodeSpace(worldPoint));
}

Point ScrollView::alongDirection(const Point& delta) const {
    switch (direction_) {
        case ScrollViewDirection::Horizontal:
            return {delta.x, 0};
        case ScrollViewDirection::Vertical:
            return {0, delta.y};
        case ScrollViewDirection::Both:
            break;
    }
    return delta;
}

bool ScrollView::touchBegan(Touch* touch) {
    // One touch is followed at a time; a second finger is refused until the first is forgotten.
    if (touch_ || !isShownOnStage() || !isInsideView(touch->getLocation()))
        return false;
    touch_.reset(touch);
    lastTouchPoint_ = convertTouchToNodeSpace(touch);
    dragging_ = false;
    touchMoved_ = false;
    // A finger on a fling stops it; a running animation carries on unless the finger drags.
    caughtMotion_ = motion_ == Motion::Decelerating;
    if (caughtMotion_)
        stopMotion();
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (touch != touch_)
        return;
    if (!dragging_) {
        float threshold = kDragThreshold * kDragThreshold;
        if (touch->getLocation().distanceSquared(touch->getStartLocation()) <= threshold)
            return;
        dragging_ = true;
        // Unlike dragging_, this flag survives the release and is reset by the next touchBegan, so
        // a drag can still be told from a tap afterwards.
        touchMoved_ = true;
        stopMotion();
        samples_.clear();
    }
    // Measured from the last point the content followed, so the travel before the
    // threshold counts too.
    Point point = convertTouchToNodeSpace(touch);
    // Both points are in the view's own space, not the container's, so moving the content does not
    // disturb the measurement.
    Point offset = getContentOffset() + alongDirection(point - lastTouchPoint_);
    lastTouchPoint_ = point;
    moveContainerTo(bounceable_ ? offset : clampOffset(offset));
    recordSample();
}

void ScrollView::touchEnded(Touch* touch) {
    if (touch != touch_)
        return;
    // Saved first, because forgetTouch clears the flag.
    bool dragged = dragging_;
    forgetTouch();
    letGo(dragged);
}

void ScrollView::touchCancelled(Touch* touch) {
    touchEnded(touch);
}

void ScrollView::forgetTouch() {
    touch_ = nullptr;
    dragging_ = false;
}

void ScrollView::letGo(bool dragged) {
    bool caught = std::exchange(caughtMotion_, false);
    if (dragged) {
        // A last sample at release makes a pause count. If the finger last moved at 0.50 s and
        // lifts at 0.70 s, the older samples drop out of the window, one remains, and the content
        // relaxes without a fling.
        recordSample();
        velocity_ = releaseVelocity();
        samples_.clear();
        if (velocity_.length() > kRestSpeed) {
            startMotion(Motion::Decelerating);
            return;
        }
    }
    if (dragged || caught)
        relax();
}

void ScrollView::recordSample() {
    double time = now();
    samples_.push_back({time, getContentOffset()});
    while (samples_.size() > 1 && time - samples_.front().time > kVelocityWindow)
        samples_.pop_front();
}

// Offsets of -40 at 1.00 s and -80 at 1.08 s give -40 / 0.08 = -500 points per second.
Point ScrollView::releaseVelocity() const {
    if (samples_.size() < 2)
        return {};
    double span = samples_.back().time - samples_.front().time;
    if (span <= 0)
        return {};  // the whole drag happened within one frame: no speed to keep
    return (samples_.back().offset - samples_.front().offset) / static_cast<float>(span);
}

// --- Stage ---

void ScrollView::onExit() {
    // Leaving the stage mid-touch counts as a release, so no later touch is refused because of a
    // stale touch_. This may start a motion, which cleanup ends.
    if (touch_)
        touchCancelled(touch_.get());
    Layer::onExit();
}

void ScrollView::cleanup() {
    // Resets motion_ together with the timer. If the timer alone were dropped, startMotion would
    // take it as still running and never schedule it again.
    stopMotion();
    Layer::cleanup();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       float parentOpacity) {
    // Returns before the clip is pushed, which keeps pushClip and popClip paired.
    if (!clipping_ || !isVisible()) {
        Layer::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    renderer.pushClip(toWorld.apply(Rect{Point{}, getViewSize()}));
    Layer::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

}  // namespace reef
