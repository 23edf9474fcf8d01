// A button for cards in scrolling lists: it shares its touches with the list
// beneath (it does not swallow), and fires only for a tap. A finger that
// strays more than 5 points from where it went down makes the touch a drag,
// which sends nothing when it ends.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "reef/ccb/ControlButtonLoader.h"
#include "reef/ui/ControlButton.h"

class ScrolButton : public reef::ControlButton {
public:
    /// Points the finger may stray and still tap.
    static constexpr float kTapSlop = 5;

    static ScrolButton* create();
    ~ScrolButton() override;

    /// Claims a touch strictly inside a visible button whose parent is visible (enabled or
    /// not), and highlights it.
    bool touchBegan(reef::Touch* touch) override;
    /// Any move drops the highlight; straying past kTapSlop makes the touch a drag.
    void touchMoved(reef::Touch* touch) override;
    /// A tap sends touch-up-inside (or -outside when it ended off the button); a drag nothing.
    void touchEnded(reef::Touch* touch) override;
    /// A targeted handler at the menu priority that does not swallow.
    void registerWithTouchDispatcher() override;

    /// Whether the current touch has become a drag.
    bool isMoved() const { return moved_; }

private:
    reef::Point startPoint_;
    bool moved_ = false;
};

class ScrolButtonLoader
    : public BuilderLoad<ScrolButtonLoader, ScrolButton, reef::ControlButtonLoader> {};
