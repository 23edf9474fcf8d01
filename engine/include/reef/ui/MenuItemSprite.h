// A menu item drawn with three pictures: normal, selected and disabled. It
// shows the one that fits its state: disabled when disabled (the normal one
// if it has none), selected while pressed (the normal one if it has none),
// normal otherwise. Its content size is the normal picture's.
//
// The pictures are any nodes (sprites, usually); the item holds them as
// children anchored at its bottom left. Opacity cascades to them and colour
// is passed on to them.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/ui/MenuItem.h"

namespace reef {

class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() = default;
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  MenuSelector selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init() override;
    bool initWithImages(Node* normal, Node* selected, Node* disabled);

    /// Replaces a picture (null removes it). A picture that already has a parent is refused.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    /// The picture on show now (null when the item has none for its state).
    Node* getDisplayedImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;

private:
    /// Swaps `slot` for `image` among the children.
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showImageForState();

    // Children of this item, also held here in case someone removes them from it.
    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace reef
