// Routes touches to handlers.
//
// Targeted handlers are asked first, by priority (lower first); at equal
// priority the handler registered last is asked first. A handler that claims
// a touch receives its moves, end and cancel; if it swallows, no handler after
// it sees that touch. Standard handlers then get the touches left over.
//
// Handlers may be added and removed from inside a touch callback: a removed
// handler is not called again, even for the touch being dispatched; one added
// joins from the next touch event.
#pragma once

#include <memory>
#include <vector>

namespace reef {

class Touch;
class TargetedTouchDelegate;
class StandardTouchDelegate;
class KeypadDelegate;

/// The priority of menus; dialogs register at this priority to block what lies beneath.
constexpr int kMenuTouchPriority = -128;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registering a delegate that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    /// When off, touches are dropped. Pausing the director leaves it on: timers and actions
    /// stand still, but a pause menu still takes its touches.
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchingEvents() const { return enabled_; }

    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

    // Back key.
    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);
    /// Tells every keypad delegate, in registration order.
    void dispatchBackKey();
    void dispatchMenuKey();

private:
    struct TargetedHandler;
    struct StandardHandler;
    void applyPending();
    void dispatchKey(void (KeypadDelegate::*key)());
    template <typename Handler, typename Delegate>
    static void insertByPriority(std::vector<std::unique_ptr<Handler>>& list, Delegate* delegate,
                                 std::unique_ptr<Handler> handler);

    std::vector<std::unique_ptr<TargetedHandler>> targeted_;
    std::vector<std::unique_ptr<StandardHandler>> standard_;
    std::vector<std::unique_ptr<TargetedHandler>> pendingTargeted_;
    std::vector<std::unique_ptr<StandardHandler>> pendingStandard_;
    std::vector<KeypadDelegate*> keypad_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace reef
