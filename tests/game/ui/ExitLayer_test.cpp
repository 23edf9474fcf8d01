/*
 * Checks the exit dialog through simulated taps: confirm ends the director, while what close does
 * depends on the dialog's parent. A title screen loses both the dialog and its reference to it,
 * but over a plain scene close plays the sound and leaves the dialog attached. Each test opens the
 * dialog under its chosen parent, lets 30 frames pass, taps one button and then inspects the
 * state.
 */
#include "Ui/Screens/ExitLayer.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "Ui/Screens/IntroLayer.h"
#include "reef/ui/MenuItemImage.h"

namespace {

class ExitLayerTest : public screen_test::ScreenTest {
protected:
    /// Taps the dialog's button: 0 close, 1 confirm.
    static void press(ExitLayer* dialog, int button) {
        auto buttons = screen_test::nodesOf<reef::MenuItemImage>(dialog);
        ASSERT_EQ(buttons.size(), 2u);
        screen_test::Finger().tap(screen_test::worldCentre(buttons[button]));
    }
    ExitLayer* openOn(reef::Node* parent) {
        ExitLayer* dialog = ExitLayer::createExitLayer();
        parent->addChild(dialog);
        testing_support::stepFrames(30);
        return dialog;
    }
};

TEST_F(ExitLayerTest, ConfirmEndsTheDirector) {
    ExitLayer* dialog = openOn(scene);
    ASSERT_NE(dialog, nullptr);
    press(dialog, 1);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(director->hasEnded());
}

TEST_F(ExitLayerTest, CloseReturnsToTheTitleScreen) {
    IntroLayer* title = IntroLayer::create();
    scene->addChild(title);
    ExitLayer* dialog = openOn(title);
    ASSERT_NE(dialog, nullptr);
    // Set before the tap, since the null expected afterwards proves a change only if a dialog was
    // stored.
    title->setExitLayer(dialog);

    press(dialog, 0);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_EQ(title->getExitLayer(), nullptr);
    EXPECT_EQ(title->getChildrenCount(), 0u);
    EXPECT_FALSE(director->hasEnded());
}

TEST_F(ExitLayerTest, CloseOverAnotherScreenOnlyPlaysTheSound) {
    ExitLayer* dialog = openOn(scene);
    ASSERT_NE(dialog, nullptr);
    press(dialog, 0);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_EQ(dialog->getParent(), scene);
}

}  // namespace
