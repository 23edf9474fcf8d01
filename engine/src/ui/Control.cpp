/*
 * Gives touch controls their shared state and event dispatch. Three flags (enabled, highlighted,
 * selected) reduce to one ControlState, and changing a flag calls needsLayout() so that the look
 * can follow. Registrations are stored as one entry per target, handler and single event, and
 * sendActionsForControlEvents() walks them while allowing handlers to alter the list or release
 * the control.
 */
#include "reef/ui/Control.h"

#include <algorithm>
#include <bit>

#include "reef/base/RefPtr.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/ui/Visibility.h"

namespace reef {
namespace {

// Counts the event bits up to ValueChanged: if that were 1 << 8, countr_zero would give 8 and the
// count would be 9. An event with a higher bit would be skipped by the loops below.
constexpr int kEventFlagCount =
    std::countr_zero(static_cast<uint32_t>(ControlEvent::ValueChanged)) + 1;

ControlEvent eventFlag(int index) {
    return static_cast<ControlEvent>(1u << index);
}

}  // namespace

Control* Control::create() {
    return createAutoreleased<Control>();
}

bool Control::init() {
    if (!Layer::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    setTouchPriority(kMenuTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

// The order of the tests is the precedence: a selected control under a finger is Highlighted and
// returns to Selected on release, while a disabled one is Disabled whatever its other flags.
ControlState Control::getState() const {
    if (!enabled_)
        return ControlState::Disabled;
    if (highlighted_)
        return ControlState::Highlighted;
    if (selected_)
        return ControlState::Selected;
    return ControlState::Normal;
}

// A mask with two events adds two entries, so each can be removed on its own. Repeating a
// registration adds nothing, and a null target or handler is ignored.
void Control::addTargetWithActionForControlEvents(Ref* target, ControlHandler handler,
                                                  ControlEvent events) {
    if (!target || !handler)
        return;
    for (int i = 0; i < kEventFlagCount; ++i) {
        ControlEvent event = eventFlag(i);
        if (!hasControlEvent(events, event))
            continue;
        bool known = std::any_of(invocations_.begin(), invocations_.end(), [&](auto& entry) {
            return entry.target == target && entry.handler == handler && entry.event == event;
        });
        if (!known)
            invocations_.push_back(
                {nextInvocationId_++, target, WeakRef<Ref>(target), handler, event});
    }
}

// A null handler matches all handlers of the target for the given events.
void Control::removeTargetWithActionForControlEvents(Ref* target, ControlHandler handler,
                                                     ControlEvent events) {
    std::erase_if(invocations_, [&](const Invocation& entry) {
        return entry.target == target && (!handler || entry.handler == handler) &&
               hasControlEvent(events, entry.event);
    });
}

bool Control::isStillRegistered(unsigned long id) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [id](const Invocation& entry) { return entry.id == id; });
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // A handler may drop the last outside reference to this control, and the loop still needs it
    // afterwards.
    auto keep = RefPtr<Control>::retain(this);
    for (int i = 0; i < kEventFlagCount; ++i) {
        ControlEvent event = eventFlag(i);
        if (!hasControlEvent(events, event))
            continue;
        // Handlers may add or remove entries, which would invalidate iterators into invocations_.
        // The copy is per event, so an entry added meanwhile can still be called for a later event
        // in the same mask.
        std::vector<Invocation> snapshot;
        for (const Invocation& entry : invocations_) {
            if (entry.event == event)
                snapshot.push_back(entry);
        }
        for (const Invocation& entry : snapshot) {
            // An entry removed by an earlier handler is skipped. Ids are compared because a
            // registration removed and added again gets a new id and is not called from this
            // snapshot.
            if (!isStillRegistered(entry.id))
                continue;
            // Locking skips a target that has died and holds a live one for the length of the
            // call.
            if (RefPtr<Ref> target = entry.watched.lock())
                (target.get()->*entry.handler)(this, event);
        }
    }
}

// The touch is converted to the control's own space, so the unscaled content size is the right
// rectangle even when the control is scaled or rotated.
bool Control::isTouchInside(const Touch* touch) const {
    return Rect{Point{}, contentSize_}.containsPoint(convertTouchToNodeSpace(touch));
}

// Starts at the parent, so a caller must check the control's own visibility separately.
bool Control::hasVisibleParents() const {
    return isVisibleWithAncestors(getParent());
}

// A control taken off the scene in mid-press would otherwise still be highlighted when it returns.
void Control::onExit() {
    if (highlighted_)
        setHighlighted(false);
    Layer::onExit();
}

}  // namespace reef
