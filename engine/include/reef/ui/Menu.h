// A layer of MenuItems that turns touches into presses.
//
// The menu is a targeted touch handler at kMenuTouchPriority that swallows the
// touches it claims. It claims a touch that begins on an enabled, visible item
// while the menu and all its ancestors are visible, and selects that item; as
// the finger moves the selection follows it from item to item; when the finger
// lifts the item under it is unselected and activated; a cancelled touch only
// unselects. One touch at a time: other fingers pass through while one is tracked.
//
// Items live in the menu's space; the menu starts at the origin with the
// window's size. Children that are not MenuItems are drawn but never touched.
#pragma once

#include <vector>

#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"
#include "reef/ui/MenuItem.h"

namespace reef {

class Menu : public Layer {
public:
    Menu() = default;
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    /// The topmost enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    /// Leaving the stage mid-press drops the press, so the menu works when it comes back.
    void onExit() override;

private:
    /// Unselects the current item and selects `item` (either may be null).
    void select(MenuItem* item);

    bool enabled_ = true;
    const Touch* trackedTouch_ = nullptr;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace reef
