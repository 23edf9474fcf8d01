// One button of a Menu. The menu selects it while a finger is on it and
// activates it when the finger lifts on it; activate() calls the item's
// handler with the item as sender.
//
// The target is not retained (it is usually the screen the menu belongs to,
// which holds the item): the item watches it and keeps it alive for the
// length of each call, so a handler may remove the item, its menu or the
// target itself and still use them until it returns. A target destroyed
// before the item is activated is skipped with a log line.
#pragma once

#include <functional>

#include "reef/base/Selectors.h"
#include "reef/scene/Node.h"

namespace reef {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem() = default;
    /// An item without a handler.
    static MenuItem* create();
    static MenuItem* create(Ref* target, MenuSelector selector);
    static MenuItem* create(Callback callback);
    bool init() override;

    /// Replaces the handler: `(target->*selector)(item)` on activation.
    void setTarget(Ref* target, MenuSelector selector);
    /// Replaces the handler: `callback(item)` on activation.
    void setCallback(Callback callback);

    /// Calls the handler if the item is enabled.
    virtual void activate();
    /// A finger came onto the item.
    virtual void selected();
    /// The finger left the item, lifted or was cancelled.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// A disabled item ignores touches and activation; subclasses change their look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// The item's area in its parent's (the menu's) space: what a touch must hit.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace reef
