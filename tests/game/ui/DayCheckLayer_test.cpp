/*
 * Runs the seven-day check-in panel against a profile restarted at chosen Beijing times. Tests
 * open the panel for a day index with a claimed flag, then claim through the reward button's
 * handler or a cell's click, and read the result from the profile's coins and flag, the toasts and
 * the sound counts. The profile has to be restarted before the panel is opened, since the claim is
 * written to it. The last test goes through the title screen, which offers the panel by itself.
 */
#include "Ui/Screens/DayCheckLayer.h"

#include <gtest/gtest.h>

#include "FrontEndTest.h"
#include "Ui/Screens/DayCheckSprite.h"
#include "Ui/Screens/IntroLayer.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/Sprite.h"

namespace {

using front_end_test::beijingTime;
using front_end_test::lookOf;
using front_end_test::shownNumber;
using front_end_test::toastsUnder;

class DayCheckLayerTest : public front_end_test::FrontEndTest {
protected:
    // Passes a null panel on to the caller, whose ASSERT reports it. Two frames are stepped so
    // that the cells' sequences have started before anything is read.
    DayCheckLayer* open(int day, bool claimed) {
        DayCheckLayer* panel = DayCheckLayer::createDayCheckLayer(day, claimed);
        if (panel) {
            scene->addChild(panel);
            testing_support::stepFrames(2);
        }
        return panel;
    }
    // The cell is the first child of the day's holder, with days counted from 0. A missing or
    // empty holder, or a child of another type, gives null.
    static DayCheckSprite* cell(DayCheckLayer* panel, int day) {
        reef::Node* holder = panel->getDayHolder(day);
        return holder && !holder->getChildren().empty()
                   ? dynamic_cast<DayCheckSprite*>(holder->getChildren().front())
                   : nullptr;
    }
    // With any other audio backend the count is 0, so a test that expects a sound fails instead of
    // crashing.
    static size_t goldSounds() {
        auto* audio =
            dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
        return audio ? audio->count("playEffect", "audio_goldpick.mp3") : 0;
    }
};

TEST_F(DayCheckLayerTest, AnOpenDayShowsThePastTodayAndTheDaysToCome) {
    restartAt(beijingTime(10));
    DayCheckLayer* panel = open(3, false);
    ASSERT_NE(panel, nullptr);
    // Day 3 is today: indexes 0 to 2 are past, 3 has a look of its own, and 4 to 6 are still to
    // come.
    const char* looks[] = {"hui", "hui", "hui", "shan", "liang", "liang", "liang"};
    for (int day = 0; day < DayCheckLayer::kDayCount; ++day) {
        ASSERT_NE(cell(panel, day), nullptr);
        EXPECT_EQ(lookOf(cell(panel, day)->getTimelinePlayer()), looks[day]) << day;
        EXPECT_EQ(shownNumber(cell(panel, day)->getJinbishu()),
                  std::to_string(DayCheckLayer::kRewards[day]));
        // Compares two truths, so it also fails if an even day sits at 90: only days 1, 3 and 5
        // are raised to that height.
        EXPECT_EQ(cell(panel, day)->getJinbishu()->getPositionY() == 90, day % 2 == 1) << day;
        ASSERT_NE(panel->getDayMenu(day), nullptr);
        EXPECT_FALSE(panel->getDayMenu(day)->isEnabled());
    }
    EXPECT_FALSE(panel->getCloseMenue()->isVisible()) << "an open reward must be claimed";
    EXPECT_TRUE(panel->getRewardMenue()->isVisible());
}

/// The shown sprites under `node` (itself included) that display the frame `name`.
int spritesShowing(reef::Node* node, const char* name) {
    // A hidden node ends the search, so a visible child below it is not counted, just as it is not
    // drawn.
    if (!node || !node->isVisible())
        return 0;
    int count = 0;
    auto* sprite = dynamic_cast<reef::Sprite*>(node);
    reef::SpriteFrame* frame = reef::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (sprite && frame && sprite->isFrameDisplayed(frame))
        ++count;
    for (reef::Node* child : node->getChildren())
        count += spritesShowing(child, name);
    return count;
}

TEST_F(DayCheckLayerTest, EachCellHasOnePlateUnderItsAmountAndTheClaimedDayOneTick) {
    restartAt(beijingTime(10));
    DayCheckLayer* panel = open(2, true);
    ASSERT_NE(panel, nullptr);
    for (int day = 0; day < DayCheckLayer::kDayCount; ++day) {
        DayCheckSprite* shown = cell(panel, day);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(spritesShowing(shown, "daycheck_plate.png"), 1) << day;
        // One plate in the whole cell and one under the amount must be the same sprite, so none
        // lies outside the amount's node.
        EXPECT_EQ(spritesShowing(shown->getJinbishu(), "daycheck_plate.png"), 1)
            << "the plate moves with the amount, raised or not, on day " << day;
        EXPECT_EQ(spritesShowing(shown, "check_big.png"), day == 2 ? 1 : 0) << day;
    }
}

TEST_F(DayCheckLayerTest, DaySevenPaysTenThousand) {
    restartAt(beijingTime(10));
    setCoins(50);
    // Index 6 is the seventh day. Its 10000 coins on top of the 50 set above make 10050.
    DayCheckLayer* panel = open(6, false);
    ASSERT_NE(panel, nullptr);
    panel->rewardClick(nullptr);
    EXPECT_EQ(profile()->getScore(), 10050);
    EXPECT_TRUE(profile()->isGetCheckReward());
    EXPECT_TRUE(restartAt(beijingTime(11))->isGetCheckReward()) << "saved at once";
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(scene).empty());
    EXPECT_EQ(toastsUnder(scene), std::vector<std::string>{"获得10000金币"});
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_EQ(goldSounds(), 1u);
}

TEST_F(DayCheckLayerTest, TheCycleStartsAgainAfterDaySeven) {
    std::vector<int> days;
    // Nine days in a row: day 20006 is the seventh and gives index 6, 20007 goes back to 0 and
    // 20008 gives 1.
    for (int64_t day = 20000; day < 20009; ++day)
        days.push_back(restartAt(beijingTime(10, 0, 0, day))->getCheckIndex());
    EXPECT_EQ(days, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
}

TEST_F(DayCheckLayerTest, OnlyTodaysCellClaims) {
    restartAt(beijingTime(10));
    setCoins(0);
    DayCheckLayer* panel = open(2, false);
    ASSERT_NE(panel, nullptr);
    // Index 1 is past and 5 is to come, so one click is tried on each side of today.
    panel->ccbMenuClick(cell(panel, 1));
    panel->ccbMenuClick(cell(panel, 5));
    EXPECT_EQ(profile()->getScore(), 0);
    EXPECT_EQ(buttonSounds(), 0u) << "past and future days are silent";
    EXPECT_EQ(screen_test::nodesOf<DayCheckLayer>(scene).size(), 1u);

    panel->ccbMenuClick(cell(panel, 2));
    EXPECT_EQ(profile()->getScore(), 1000);
    EXPECT_TRUE(profile()->isGetCheckReward());
}

TEST_F(DayCheckLayerTest, ATakenRewardShowsClaimedAndPaysNothing) {
    restartAt(beijingTime(10));
    // The profile's flag and the panel's claimed argument are set separately, and here both must
    // say that the reward is taken.
    profile()->setGetCheckReward(true);
    setCoins(0);
    DayCheckLayer* panel = open(4, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lookOf(cell(panel, 4)->getTimelinePlayer()), "yilingqu");
    EXPECT_FALSE(panel->getRewardMenue()->isVisible());
    EXPECT_TRUE(panel->getCloseMenue()->isVisible());
    // Tries both ways to claim, the reward button and today's cell; neither may pay a second time.
    panel->rewardClick(nullptr);
    panel->ccbMenuClick(cell(panel, 4));
    EXPECT_EQ(profile()->getScore(), 0);
    panel->closeClick(nullptr);
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(scene).empty());
}

TEST_F(DayCheckLayerTest, TheTitleScreenDoesNotOfferItAgainAfterAClaim) {
    restartAt(beijingTime(10));
    director->replaceScene(IntroLayer::scene());
    testing_support::stepFrames(2);
    std::vector<DayCheckLayer*> offered =
        screen_test::nodesOf<DayCheckLayer>(director->getRunningScene());
    ASSERT_EQ(offered.size(), 1u);
    // Taken before the claim, because rewardClick removes the panel and offered[0] cannot be asked
    // for its parent afterwards.
    reef::Node* title = offered[0]->getParent();
    offered[0]->rewardClick(nullptr);
    EXPECT_EQ(toastsUnder(title), std::vector<std::string>{"获得100金币"});

    director->replaceScene(IntroLayer::scene());
    testing_support::stepFrames(2);
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(director->getRunningScene()).empty());
}

}  // namespace
