// A MenuItemSprite whose pictures are sprites made from picture files or from
// sprite frames. An empty name means no picture for that state; a name that
// cannot be loaded is logged (by the texture or sprite-frame cache) and also
// leaves that state without a picture.
#pragma once

#include <string>

#include "reef/render/SpriteFrame.h"
#include "reef/ui/MenuItemSprite.h"

namespace reef {

class MenuItemImage : public MenuItemSprite {
public:
    MenuItemImage() = default;
    /// An item without pictures (scene files set its frames afterwards).
    static MenuItemImage* create();
    /// Pictures from files found by name.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "");
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, MenuSelector selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    /// Pictures from frames of the sprite-frame cache, by their exact names.
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal,
                                                     const std::string& selected,
                                                     const std::string& disabled = "");

    /// Shows `frame` for the state; null removes that state's picture.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace reef
