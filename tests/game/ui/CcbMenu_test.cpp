/*
 * Taps buttons built from a scene fixture and checks what their delegate hears. Each test places
 * its buttons in the scene, finds the image item inside and touches it, then compares the pointers
 * the recording delegate has collected in order. Other tests look past the press: at the separate
 * timelines of two buttons from one file, at the null returned for a missing file, and at the
 * reward button's countdown label.
 */
#include "Ui/Toolkit/CcbMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreenTest.h"
#include "Ui/Toolkit/RewardCcbMenu.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using screen_test::Finger;

constexpr const char* kButton = "fixtures/scenes/game_ui/CcbButton";

class PressRecorder : public CcbMenuDelegate {
public:
    void ccbMenuClick(CcbMenuFather* button) override { pressed.push_back(button); }
    std::vector<CcbMenuFather*> pressed;
};

class CcbMenuTest : public screen_test::ScreenTest {
protected:
    template <typename Button>
    Button* place(Button* button, reef::Point at) {
        button->setPosition(at);
        scene->addChild(button);
        return button;
    }
    // The press goes in as a touch at the item's world centre, not as a direct call to
    // ccbMenuClick. On a wrong item count the ASSERT returns from this helper only, so the test
    // itself goes on without a tap.
    static void press(CcbMenuFather* button) {
        auto items = screen_test::nodesOf<reef::MenuItemImage>(button);
        ASSERT_EQ(items.size(), 1u);
        Finger().tap(screen_test::worldCentre(items[0]));
    }

    PressRecorder delegate;
};

TEST_F(CcbMenuTest, PressTellsTheDelegateWhichButton) {
    CcbMenu* first = place(CcbMenu::createWithNameAndDelegate(kButton, &delegate), {100, 100});
    CcbMenu* second = place(CcbMenu::createWithNameAndDelegate(kButton, &delegate), {400, 100});
    // Pressed in the reverse of creation order, so that a delegate told in the order of creation
    // would fail.
    press(second);
    press(first);
    EXPECT_EQ(delegate.pressed, (std::vector<CcbMenuFather*>{second, first}));
    EXPECT_EQ(buttonSounds(), 0u) << "sounds are the delegate's business";
}

TEST_F(CcbMenuTest, ButtonWithoutDelegateIgnoresPresses) {
    CcbMenu* button = place(CcbMenu::createWithNameAndDelegate(kButton, nullptr), {100, 100});
    press(button);
    // Set and cleared again: a button that once had a delegate must be as silent as one created
    // without.
    button->setDelegate(&delegate);
    button->setDelegate(nullptr);
    press(button);
    EXPECT_TRUE(delegate.pressed.empty());
}

TEST_F(CcbMenuTest, TwoButtonsFromOneFileAreIndependent) {
    CcbMenu* first = place(CcbMenu::createWithNameAndDelegate(kButton, &delegate), {100, 100});
    CcbMenu* second = place(CcbMenu::createWithNameAndDelegate(kButton, &delegate), {400, 100});
    ASSERT_NE(first->getTimelinePlayer(), nullptr);
    ASSERT_NE(first->getTimelinePlayer(), second->getTimelinePlayer());

    first->getTimelinePlayer()->runSequence("lengque");
    testing_support::stepFrames(1);
    EXPECT_EQ(screen_test::nodesOf<reef::MenuItemImage>(first)[0]->getOpacity(), 120);
    EXPECT_EQ(screen_test::nodesOf<reef::MenuItemImage>(second)[0]->getOpacity(), 255);
}

TEST_F(CcbMenuTest, MissingFileGivesNull) {
    EXPECT_EQ(CcbMenu::createWithNameAndDelegate("no_such_button", &delegate), nullptr);
}

TEST_F(CcbMenuTest, RewardButtonShowsTheCountdownOrTheClaim) {
    RewardCcbMenu* reward = place(RewardCcbMenu::createWithDelegate(&delegate), {100, 100});
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->getDaojishi(), nullptr);
    // Set before either sequence runs, so the last string check shows that hiding and showing
    // keeps the text.
    reward->getDaojishi()->setString("59:59");

    reward->getTimelinePlayer()->runSequence("lingqu");
    testing_support::stepFrames(1);
    EXPECT_FALSE(reward->getDaojishi()->isVisible());
    reward->getTimelinePlayer()->runSequence("daojishi");
    testing_support::stepFrames(1);
    EXPECT_TRUE(reward->getDaojishi()->isVisible());
    EXPECT_EQ(reward->getDaojishi()->getString(), "59:59");

    press(reward);
    EXPECT_EQ(delegate.pressed, std::vector<CcbMenuFather*>{reward});
}

}  // namespace
