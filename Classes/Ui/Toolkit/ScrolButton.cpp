/*
 * Tells taps from drags with two values kept per touch. touchBegan stores the starting point and
 * clears the drag flag, touchMoved may raise the flag, and touchEnded reads it to decide whether
 * an event is sent.
 */
#include "Ui/Toolkit/ScrolButton.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"

ScrolButton* ScrolButton::create() {
    return reef::createAutoreleased<ScrolButton>();
}

ScrolButton::~ScrolButton() {
    reef::log("~ScrolButton");
}

bool ScrolButton::touchBegan(reef::Touch* touch) {
    // Cleared before the touch can be refused, so a drag flag left from an earlier touch does not
    // linger.
    moved_ = false;
    startPoint_ = touch->getLocation();
    const reef::Node* parent = getParent();
    if (!isVisible() || (parent && !parent->isVisible()))
        return false;
    const reef::Point at = convertTouchToNodeSpace(touch);
    const reef::Size& size = getContentSize();
    // Strictly inside: a touch on the edge belongs to the neighbouring card.
    if (!(at.x > 0 && at.x < size.width && at.y > 0 && at.y < size.height))
        return false;
    setHighlighted(true);
    return true;
}

void ScrolButton::touchMoved(reef::Touch* touch) {
    const reef::Point offset = touch->getLocation() - startPoint_;
    // Comparing squares avoids a square root: an offset of (3, 4) gives 25, not above 25, so still
    // a tap; (4, 4) gives 32, a drag. Moving back to the start does not lower the flag.
    if (offset.x * offset.x + offset.y * offset.y > kTapSlop * kTapSlop)
        moved_ = true;
    if (isHighlighted())
        setHighlighted(false);
}

void ScrolButton::touchEnded(reef::Touch* touch) {
    setHighlighted(false);
    reef::log("ScrolButton::ccTouchEnded");
    if (moved_) {
        moved_ = false;
        return;
    }
    reef::log("ScrolButton::ccTouchEnded isMove:false");
    sendActionsForControlEvents(isTouchInside(touch) ? reef::ControlEvent::TouchUpInside
                                                     : reef::ControlEvent::TouchUpOutside);
}

void ScrolButton::registerWithTouchDispatcher() {
    reef::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
        this, reef::kMenuTouchPriority, false);
}
