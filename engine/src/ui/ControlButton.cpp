/*
 * Draws a push button from a title label and per-state backgrounds, and turns touches into control
 * events. Setters record a value in the Look of one state and call needsLayout(), which at once
 * picks the values for the current state, sizes the button and centres its parts. States without a
 * value of their own borrow that of Normal. A press runs from touchBegan() through touchMoved() to
 * touchEnded() or touchCancelled(), with pushed_ marking it as active and the highlight recording
 * whether the finger was last inside.
 */
#include "reef/ui/ControlButton.h"

#include <algorithm>

#include "reef/base/Log.h"
#include "reef/scene/Scale9Sprite.h"
#include "reef/ui/Visibility.h"

namespace reef {
namespace {

// Backgrounds under the title.
constexpr int kBackgroundZOrder = 0;
constexpr int kTitleZOrder = 1;

}  // namespace

ControlButton* ControlButton::create() {
    return createAutoreleased<ControlButton>();
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName,
                                     float fontSize) {
    ControlButton* button = create();
    button->setTitleTTFForState(fontName, ControlState::Normal);
    button->setTitleTTFSizeForState(fontSize, ControlState::Normal);
    button->setTitleForState(title, ControlState::Normal);
    return button;
}

ControlButton* ControlButton::create(Node* background) {
    ControlButton* button = create();
    button->setBackgroundForState(background, ControlState::Normal);
    return button;
}

bool ControlButton::init() {
    if (!Control::init())
        return false;
    setCascadeOpacityEnabled(true);
    titleLabel_.reset(LabelTTF::create());
    addChild(titleLabel_.get(), kTitleZOrder);
    // The first real layout, possible now that the label exists.
    needsLayout();
    return true;
}

// Looks in the state's own Look, then in Normal's, then uses the fallback. With red set for Normal
// only, Highlighted gives red; with nothing set, the title is white. An empty title set for a
// state counts as a value, so it hides the title there instead of borrowing Normal's.
template <typename T>
T ControlButton::lookValue(std::optional<T> Look::*field, ControlState state,
                           const T& fallback) const {
    const std::optional<T>& own = lookFor(state).*field;
    if (own)
        return *own;
    return (lookFor(ControlState::Normal).*field).value_or(fallback);
}

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    lookFor(state).title = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    return lookValue(&Look::title, state, std::string());
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state) {
    lookFor(state).titleColor = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
    return lookValue(&Look::titleColor, state, Color3B::white());
}

void ControlButton::setTitleTTFForState(const std::string& fontName, ControlState state) {
    lookFor(state).fontName = fontName;
    needsLayout();
}

std::string ControlButton::getTitleTTFForState(ControlState state) const {
    return lookValue(&Look::fontName, state, std::string());
}

void ControlButton::setTitleTTFSizeForState(float size, ControlState state) {
    lookFor(state).fontSize = size;
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(ControlState state) const {
    return lookValue(&Look::fontSize, state, LabelTTF::kDefaultFontSize);
}

// Passing null clears the slot, and the state then shows Normal's background. One node cannot
// serve two states, because its first use gives it a parent.
void ControlButton::setBackgroundForState(Node* background, ControlState state) {
    RefPtr<Node>& slot = lookFor(state).background;
    if (slot == background)
        return;
    // Tested before the old background is removed, so a rejected node leaves the button as it was.
    if (background && background->getParent()) {
        log("ControlButton: a background that already has a parent cannot be shown; "
            "ignoring it");
        return;
    }
    // The slot still refers to the old node here; it must leave the children before the slot is
    // overwritten.
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(background);
    if (background)
        addChild(background, kBackgroundZOrder);
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state) {
    setBackgroundForState(Scale9Sprite::createWithSpriteFrame(frame), state);
}

// Null when neither this state nor Normal has a background.
Node* ControlButton::getBackgroundForState(ControlState state) const {
    Node* own = lookFor(state).background.get();
    return own ? own : lookFor(ControlState::Normal).background.get();
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    horizontalMargin_ = horizontal;
    verticalMargin_ = vertical;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    adjustBackground_ = adjust;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Point& anchor) {
    labelAnchor_ = anchor;
    needsLayout();
}

// Zooming follows zoomed_, not the highlight, so repeated calls do not compound. If the scale is 2
// and kZoomScale were 1.1, the first highlight gives 2.2, a second changes nothing, and release
// restores 2. Switching zoomOnTouchDown_ off in mid-press still restores the scale at the next
// call.
void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    bool zoom = highlighted && zoomOnTouchDown_;
    if (zoom == zoomed_)
        return;
    // Saved only on the way into a zoom; saving it while zoomed would make the enlarged scale
    // permanent.
    if (zoom)
        scaleBeforeZoom_ = {getScaleX(), getScaleY()};
    setScaleX(zoom ? scaleBeforeZoom_.x * kZoomScale : scaleBeforeZoom_.x);
    setScaleY(zoom ? scaleBeforeZoom_.y * kZoomScale : scaleBeforeZoom_.y);
    zoomed_ = zoom;
}

void ControlButton::updateTitle(ControlState state) {
    std::string title = getTitleForState(state);
    titleLabel_->setFontName(getTitleTTFForState(state));
    titleLabel_->setFontSize(getTitleTTFSizeForState(state));
    titleLabel_->setString(title);
    titleLabel_->setColor(getTitleColorForState(state));
    // buttonSize() reads this visibility to leave an empty title out of the measurement.
    titleLabel_->setVisible(!title.empty());
}

// Needs updateTitle() to have run for the current state, since it measures the label.
Size ControlButton::buttonSize(Node* background) const {
    Size title = titleLabel_->isVisible() ? titleLabel_->getContentSize() : Size{};
    // With adjustment off, the background keeps its own size and the margins and preferred size
    // play no part: a background 80 wide under a title 90 wide gives 90.
    if (!adjustBackground_ && background) {
        Size own = background->getContentSize();
        return {std::max(own.width, title.width), std::max(own.height, title.height)};
    }
    // Margins count on both sides, and the preferred size is a minimum: preferred width 100, title
    // 90 and margin 10 give max(100, 110) = 110.
    return {std::max(preferredSize_.width, title.width + 2 * horizontalMargin_),
            std::max(preferredSize_.height, title.height + 2 * verticalMargin_)};
}

// Lays out immediately rather than marking the button for later. The order matters: the title's
// size feeds the button's size, which then places the title and stretches the background.
void ControlButton::needsLayout() {
    if (!titleLabel_)
        return;  // still initialising
    ControlState state = getState();
    updateTitle(state);
    Node* shown = getBackgroundForState(state);
    // Compares nodes rather than states, so Normal's background stays visible when the current
    // state borrows it.
    for (Look& look : looks_) {
        if (look.background)
            look.background->setVisible(look.background == shown);
    }
    Size size = buttonSize(shown);
    setContentSize(size);
    Point centre{size.width / 2, size.height / 2};
    // The anchor is the point of the label that sits on the button's centre: {0, 0.5} makes the
    // title start at the middle and run right.
    titleLabel_->setAnchorPoint(labelAnchor_);
    titleLabel_->setPosition(centre);
    if (shown) {
        if (adjustBackground_)
            shown->setContentSize(size);
        shown->setAnchorPoint({0.5f, 0.5f});
        shown->setPosition(centre);
    }
}

bool ControlButton::touchBegan(Touch* touch) {
    // Returning false declines the touch. Hidden ancestors are checked as well, since a button can
    // be marked visible inside a hidden parent.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents())
        return false;
    pushed_ = true;
    setHighlighted(true);
    // Sent last, with the highlight already set: the handler sees the pressed button, and no
    // member is used after the handler has had a chance to release it.
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::touchMoved(Touch* touch) {
    if (!pushed_)
        return;
    // Disabling in mid-press drops the highlight and silences drag events, but pushed_ stays set.
    // If the button is enabled again with the finger inside, the next move sends DragEnter.
    if (!isEnabled()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(touch);
    // The highlight serves as the previous inside value. From a fresh press, moves that are
    // inside, outside, outside, inside send DragInside, DragExit, DragOutside, DragEnter.
    if (inside == isHighlighted()) {
        sendActionsForControlEvents(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
        return;
    }
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
}

void ControlButton::touchEnded(Touch* touch) {
    bool inside = isTouchInside(touch);  // measured as the finger saw it, zoomed or not
    // The press is cleared before the event goes out, so a handler finds the button released and
    // at its normal scale.
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside
                                       : ControlEvent::TouchUpOutside);
}

// Sends neither touch-up event, so an action tied to TouchUpInside does not run when the touch is
// cancelled.
void ControlButton::touchCancelled(Touch*) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace reef
