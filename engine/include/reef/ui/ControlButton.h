// A push button: a background and a title label, each chosen per state.
//
// A look not set for a state falls back to the normal state's. The button's
// size is the preferred size, grown to hold the title and its margins; with
// background adjustment on (the default) the background is resized to it, so
// a stretchable background (a scale-9 sprite) fills the button.
//
// Touches: a touch that begins inside a visible, enabled button whose
// ancestors are visible is claimed; the button highlights and sends
// TouchDown. Moves send DragEnter or DragExit when the finger crosses the
// edge, else DragInside or DragOutside, and the highlight follows the finger.
// The end unhighlights and sends TouchUpInside or TouchUpOutside; a cancel
// unhighlights and sends TouchCancel. With zoom on touch down the button grows
// by a tenth while highlighted.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "reef/base/RefPtr.h"
#include "reef/render/SpriteFrame.h"
#include "reef/scene/LabelTTF.h"
#include "reef/ui/Control.h"

namespace reef {

class ControlButton : public Control {
public:
    static constexpr float kZoomScale = 1.1f;

    ControlButton() = default;
    /// A button without title or background.
    static ControlButton* create();
    static ControlButton* create(const std::string& title, const std::string& fontName,
                                 float fontSize);
    /// A button whose normal background is `background` (any node).
    static ControlButton* create(Node* background);
    bool init() override;

    // --- Looks per state ---
    void setTitleForState(const std::string& title, ControlState state);
    /// The state's own title, else the normal one.
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    void setTitleTTFForState(const std::string& fontName, ControlState state);
    std::string getTitleTTFForState(ControlState state) const;
    void setTitleTTFSizeForState(float size, ControlState state);
    float getTitleTTFSizeForState(ControlState state) const;
    /// Any node; it must not have a parent yet. Null removes the state's own background.
    void setBackgroundForState(Node* background, ControlState state);
    /// A stretchable background (a Scale9Sprite cut in thirds) showing `frame`; null removes
    /// the state's own background.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
    /// The state's own background, else the normal one (null if neither is set).
    Node* getBackgroundForState(ControlState state) const;
    /// The label showing the current title.
    LabelTTF* getTitleLabel() const { return titleLabel_.get(); }

    // --- Layout ---
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    /// Room kept around the title on each side.
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return horizontalMargin_; }
    float getVerticalMargin() const { return verticalMargin_; }
    /// When on, the background is resized to the button; when off it keeps its own
    /// size and the button takes it (or the title's, whichever is larger).
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return adjustBackground_; }
    /// Where the title's anchor sits in the button, in unit coordinates.
    void setLabelAnchorPoint(const Point& anchor);
    const Point& getLabelAnchorPoint() const { return labelAnchor_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    // --- States ---
    void setHighlighted(bool highlighted) override;
    /// Whether a touch this button claimed is still down.
    bool isPushed() const { return pushed_; }

    // --- Touches ---
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    void needsLayout() override;

private:
    struct Look {
        std::optional<std::string> title;
        std::optional<Color3B> titleColor;
        std::optional<std::string> fontName;
        std::optional<float> fontSize;
        RefPtr<Node> background;  // also a child of the button
    };
    Look& lookFor(ControlState state) { return looks_[static_cast<size_t>(state)]; }
    const Look& lookFor(ControlState state) const { return looks_[static_cast<size_t>(state)]; }
    /// The state's own value of `field`, else the normal state's, else `fallback`.
    template <typename T>
    T lookValue(std::optional<T> Look::*field, ControlState state, const T& fallback) const;
    void updateTitle(ControlState state);
    Size buttonSize(Node* background) const;

    std::array<Look, kControlStateCount> looks_;
    RefPtr<LabelTTF> titleLabel_;
    Size preferredSize_;
    float horizontalMargin_ = 24;
    float verticalMargin_ = 12;
    bool adjustBackground_ = true;
    Point labelAnchor_{0.5f, 0.5f};
    bool zoomOnTouchDown_ = true;
    bool pushed_ = false;
    bool zoomed_ = false;
    Point scaleBeforeZoom_{1, 1};
};

}  // namespace reef
