// The base of buttons and other controls: enabled, selected and highlighted
// states, and targets told of control events.
//
// A control is a layer anchored at its centre with its own content size. It
// takes touches as a targeted handler that swallows what it claims, at
// kMenuTouchPriority by default (so controls work inside modal dialogs, which
// block at that priority); setTouchPriority() changes it and subclasses may
// override registerWithTouchDispatcher() to register differently. Control
// itself claims no touch: subclasses decide which touches to claim and which
// events they send.
//
// Targets are not retained (a target is usually the screen the control is
// on): the control watches each one and keeps it alive for the length of its
// call, so a handler may remove the control or its own screen and still use
// them until it returns. A target destroyed meanwhile is skipped, and one
// removed during a send is not called afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "reef/base/WeakRef.h"
#include "reef/scene/Layer.h"

namespace reef {

/// Control events as bit flags (the values scene files store); combine them with `|`.
enum class ControlEvent : uint32_t {
    None = 0,
    TouchDown = 1u << 0,       ///< a touch began inside
    DragInside = 1u << 1,      ///< a claimed touch moved while inside
    DragOutside = 1u << 2,     ///< a claimed touch moved while outside
    DragEnter = 1u << 3,       ///< a claimed touch moved from outside to inside
    DragExit = 1u << 4,        ///< a claimed touch moved from inside to outside
    TouchUpInside = 1u << 5,   ///< a claimed touch ended inside: a press
    TouchUpOutside = 1u << 6,  ///< a claimed touch ended outside
    TouchCancel = 1u << 7,     ///< a claimed touch was cancelled
    ValueChanged = 1u << 8,    ///< the control's value changed
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ControlEvent operator&(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// Whether `events` holds any event of `wanted`.
constexpr bool hasControlEvent(ControlEvent events, ControlEvent wanted) {
    return (events & wanted) != ControlEvent::None;
}

/// The state a control shows. The values index per-state looks (scene files store them).
enum class ControlState : uint8_t { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 3 };
constexpr size_t kControlStateCount = 4;

/// A control's handler: `(target->*handler)(control, event)`, once per event sent.
using ControlHandler = void (Ref::*)(Ref* sender, ControlEvent event);
template <typename T>
ControlHandler controlSelector(void (T::*member)(Ref*, ControlEvent)) {
    return static_cast<ControlHandler>(member);
}

class Control : public Layer {
public:
    Control() = default;
    static Control* create();
    bool init() override;

    /// A disabled control shows its disabled look and claims no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    /// On while a finger presses the control.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    /// Disabled, else highlighted, else selected, else normal.
    ControlState getState() const;

    /// Calls `(target->*handler)(this, event)` for each of `events` sent from now on.
    /// Registering the same target and handler for an event again changes nothing.
    void addTargetWithActionForControlEvents(Ref* target, ControlHandler handler,
                                             ControlEvent events);
    /// Forgets `target`'s `handler` for `events`; a null handler forgets all of its handlers.
    void removeTargetWithActionForControlEvents(Ref* target, ControlHandler handler,
                                                ControlEvent events);
    /// Tells the targets of each event in `events`, in the order of the flags, each event's
    /// targets in the order they were added.
    virtual void sendActionsForControlEvents(ControlEvent events);

    /// Whether the touch lies on the control (edges included), in the control's own space.
    virtual bool isTouchInside(const Touch* touch) const;
    /// Whether every ancestor is visible (the control's own visibility aside).
    bool hasVisibleParents() const;

    /// Leaving the stage mid-press drops the highlight.
    void onExit() override;

protected:
    /// Called whenever the state changes: subclasses update their look here.
    virtual void needsLayout() {}

private:
    struct Invocation {
        unsigned long id;
        Ref* target;  // compared only; called through `watched`
        WeakRef<Ref> watched;
        ControlHandler handler;
        ControlEvent event;  // a single flag
    };
    bool isStillRegistered(unsigned long id) const;

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    std::vector<Invocation> invocations_;
    unsigned long nextInvocationId_ = 1;
};

}  // namespace reef
