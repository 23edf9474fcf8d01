/*
 * Keeps a callback with an enabled and a selected flag, and runs the callback on activate(). A
 * target with a selector is wrapped into the same callback slot as a plain function, so whichever
 * was set last is the one that runs.
 */
#include "reef/ui/MenuItem.h"

#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"

namespace reef {

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, MenuSelector selector) {
    MenuItem* item = create();
    item->setTarget(target, selector);
    return item;
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    if (!Node::init())
        return false;
    anchorPoint_ = {0.5f, 0.5f};
    return true;
}

void MenuItem::setTarget(Ref* target, MenuSelector selector) {
    if (!target || !selector) {
        callback_ = nullptr;
        return;
    }
    // The weak reference means the item does not keep its target alive; lock() holds the target
    // just for the length of the call.
    callback_ = [watched = WeakRef<Ref>(target), selector](Ref* sender) {
        RefPtr<Ref> locked = watched.lock();
        if (!locked) {
            log("MenuItem: the item's target is gone; nothing is called");
            return;
        }
        (locked.get()->*selector)(sender);
    };
}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The handler may drop the last other reference to this item.
    auto keep = RefPtr<MenuItem>::retain(this);
    Callback callback = callback_;  // the handler may replace itself
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

}  // namespace reef
