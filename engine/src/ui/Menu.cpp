/*
 * Routes one touch at a time to the items of a menu. A touch that begins on an item is claimed and
 * tracked; while it moves, select() follows the item under it, and when it ends there, that item
 * is activated. The claim, the highlight and the final activation share the same hit test,
 * itemForTouch(), so hidden and disabled items are passed over in all three.
 */
#include "reef/ui/Menu.h"

#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/ui/Visibility.h"

namespace reef {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithItems({item});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    setTouchPriority(kMenuTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (item)
            addChild(item);
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Point location = convertTouchToNodeSpace(touch);
    const RefArray<Node>& children = getChildren();
    // Last drawn is on top, so it is asked first.
    for (auto it = children.raw().rbegin(); it != children.raw().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(location))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // The extra reference keeps the old item alive after selectedItem_ lets go of it, until
    // unselected() has run.
    RefPtr<MenuItem> previous = selectedItem_;
    if (previous == item)
        return;
    selectedItem_.reset(item);
    if (previous)
        previous->unselected();
    if (item)
        item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (trackedTouch_ || !enabled_ || !isVisibleWithAncestors(this))
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    trackedTouch_ = touch;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch == trackedTouch_)
        select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (touch != trackedTouch_)
        return;
    trackedTouch_ = nullptr;
    // Looked up afresh: lifting over another item activates that one, and lifting over none
    // activates nothing.
    auto item = RefPtr<MenuItem>::retain(itemForTouch(touch));
    select(nullptr);
    // Last: the handler may remove this menu (the dispatcher keeps it alive until we return).
    if (item)
        item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (touch != trackedTouch_)
        return;
    trackedTouch_ = nullptr;
    select(nullptr);
}

void Menu::onExit() {
    // Leaving the stage mid-touch drops the touch without activating an item. A leftover
    // trackedTouch_ would make touchBegan() refuse later touches.
    trackedTouch_ = nullptr;
    select(nullptr);
    Layer::onExit();
}

}  // namespace reef
