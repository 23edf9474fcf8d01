/*
 * Checks that a toast shows its text and removes itself from the scene when its own animation of
 * about two seconds ends. Time is advanced by hand at 60 frames a second, so 60 + 65 = 125 frames
 * pass the end at 120.
 */
#include "Ui/Toolkit/TipsLayer.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "reef/ccb/TimelinePlayer.h"

namespace {

class TipsLayerTest : public screen_test::ScreenTest {};

TEST_F(TipsLayerTest, ShowsItsTextAndGoesAwayWhenItsAnimationEnds) {
    testing_support::LogCapture log;
    TipsLayer* toast = TipsLayer::createTipsLayer();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getInfo(), nullptr);
    toast->getInfo()->setString("关卡尚未解锁！");
    scene->addChild(toast);

    testing_support::stepFrames(60);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getInfo()->getString(), "关卡尚未解锁！");
    testing_support::stepFrames(65);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The destructor writes this line, so one entry proves that the toast was destroyed and not
    // merely detached.
    EXPECT_EQ(log.count("~TipsLayer"), 1u) << "nothing else holds the toast";
}

TEST_F(TipsLayerTest, TwoToastsEachRemoveThemselvesWhenTheirOwnAnimationEnds) {
    TipsLayer* first = TipsLayer::createTipsLayer();
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    testing_support::stepFrames(60);  // one second later
    TipsLayer* second = TipsLayer::createTipsLayer();
    ASSERT_NE(second, nullptr);
    scene->addChild(second);
    ASSERT_NE(first->getTimelinePlayer(), second->getTimelinePlayer());

    testing_support::stepFrames(65);  // the first one's two seconds are over
    // The first toast is now 125 frames old and gone; the second is only 65 and must stay until
    // the next step brings it to 125.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], second);
    testing_support::stepFrames(60);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
