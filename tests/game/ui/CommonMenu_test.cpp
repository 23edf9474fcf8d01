/*
 * Checks how a card inside a scrolling list tells a tap from a drag. The fixture puts one card
 * into a horizontal list, and a simulated finger sends down, move, up or cancel at points measured
 * from the card's centre. A recording delegate shows whether a click came out, and the list's
 * offset shows whether the gesture scrolled instead. The remaining tests cover the bound button,
 * separate timelines and a missing scene file.
 */
#include "Ui/Toolkit/CommonMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreenTest.h"
#include "reef/ui/ScrollView.h"

namespace {

using screen_test::Finger;

constexpr const char* kCard = "fixtures/scenes/game_ui/CommonMenuCard";

class ClickRecorder : public CommonMenuDelegate {
public:
    void commonMenuClick(CommonMenu* menu) override { clicked.push_back(menu); }
    std::vector<CommonMenu*> clicked;
};

// A sideways list of one card, the way the title screen shows its stages.
class CommonMenuTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        list = reef::ScrollView::create({600, 220});
        list->setDirection(reef::ScrollViewDirection::Horizontal);
        // The container is 1400 wide in a view of 600, which leaves 800 points for a drag to
        // scroll.
        list->setContainerSize({1400, 220});
        list->setPosition(100, 100);
        scene->addChild(list);
        card = CommonMenu::createWithNameAndDelegate(kCard, &delegate);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use card
        // without checking it again.
        ASSERT_NE(card, nullptr);
        card->setPosition(20, 20);
        list->getContainer()->addChild(card);
    }
    // Worked out anew on each call, because scrolling the list moves the card on the screen.
    reef::Point cardCentre() const { return screen_test::worldCentre(card->getButton()); }

    reef::ScrollView* list = nullptr;
    CommonMenu* card = nullptr;
    ClickRecorder delegate;
    Finger finger;
};

TEST_F(CommonMenuTest, BindsItsScrolButtonAndKeepsItsTimeline) {
    ASSERT_NE(card->getButton(), nullptr);
    EXPECT_NE(card->getTimelinePlayer(), nullptr);
    EXPECT_EQ(card->getDelegate(), &delegate);
}

TEST_F(CommonMenuTest, TapWithASmallMoveTellsTheDelegateOnce) {
    const reef::Point at = cardCentre();
    finger.down(at);
    // Three points of travel must still count as a tap; the drag test below moves 30 in two steps
    // of 15 and must not click.
    finger.moveTo(at + reef::Point{3, 0});
    finger.up();
    EXPECT_EQ(delegate.clicked, std::vector<CommonMenu*>{card});
}

TEST_F(CommonMenuTest, DragAcrossTheCardScrollsTheListAndFiresNothing) {
    const reef::Point at = cardCentre();
    const reef::Point offset = list->getContentOffset();
    finger.down(at);
    finger.moveTo(at - reef::Point{15, 0});
    finger.moveTo(at - reef::Point{30, 0});
    finger.up();
    EXPECT_TRUE(delegate.clicked.empty());
    EXPECT_LT(list->getContentOffset().x, offset.x) << "the list followed the finger";
}

// Ending on the card is not enough: the touch must also have begun there.
TEST_F(CommonMenuTest, TouchThatStartsOutsideTheCardAndEndsOnItFiresNothing) {
    const reef::Point at = cardCentre();
    finger.down(at + reef::Point{0, 95});  // above the card, still inside the list
    finger.moveTo(at + reef::Point{0, 3});
    finger.moveTo(at);
    finger.up();
    EXPECT_TRUE(delegate.clicked.empty());
}

TEST_F(CommonMenuTest, CancelledDragDoesNotSpoilTheNextTap) {
    const reef::Point at = cardCentre();
    finger.down(at);
    finger.moveTo(at - reef::Point{20, 0});
    finger.cancel();
    testing_support::stepFrames(30);  // the list settles

    // Asks for the centre again, since the cancelled drag may have left the card elsewhere.
    finger.tap(cardCentre());
    EXPECT_EQ(delegate.clicked.size(), 1u);
}

TEST_F(CommonMenuTest, CardWithoutDelegateIgnoresTaps) {
    card->setDelegate(nullptr);
    finger.tap(cardCentre());
    EXPECT_TRUE(delegate.clicked.empty());
    // The same tap with the delegate back shows that the silence before came from the null
    // delegate and not from a miss.
    card->setDelegate(&delegate);
    finger.tap(cardCentre());
    EXPECT_EQ(delegate.clicked.size(), 1u);
}

TEST_F(CommonMenuTest, CardsFromOneFileRunTheirOwnSequences) {
    CommonMenu* other = CommonMenu::createWithNameAndDelegate(kCard, nullptr);
    ASSERT_NE(other, nullptr);
    list->getContainer()->addChild(other);
    ASSERT_NE(other->getTimelinePlayer(), card->getTimelinePlayer());

    card->getTimelinePlayer()->runSequence("select");
    testing_support::stepFrames(20);
    EXPECT_NEAR(card->getButton()->getScale(), 1.08f, 1e-3);
    EXPECT_FLOAT_EQ(other->getButton()->getScale(), 1);
}

TEST_F(CommonMenuTest, MissingFileGivesNull) {
    EXPECT_EQ(CommonMenu::createWithNameAndDelegate("no_such_card", &delegate), nullptr);
}

}  // namespace
