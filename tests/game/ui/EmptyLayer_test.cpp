/*
 * Opens the out-of-coins panel under different parents and follows its three ways out: hourly
 * rewards, check-in and close. A choice that succeeds removes the panel and puts the next one into
 * the same parent, so the tests count panels of each type below that node. Two conditions change
 * the outcome: whether the profile was restarted with a network time, and whether the direct
 * parent is the battle layer. The last test repeats the check-in path a thousand times to see that
 * the record of sounds stays bounded.
 */
#include "Ui/Screens/EmptyLayer.h"

#include <gtest/gtest.h>

#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using front_end_test::beijingTime;
using front_end_test::lookOf;
using front_end_test::toastsUnder;

class EmptyLayerTest : public front_end_test::FrontEndTest {
protected:
    // The parent matters, because the panel that follows is added to it. Null is handed back for
    // the caller to assert on.
    EmptyLayer* openOn(reef::Node* parent) {
        EmptyLayer* panel = EmptyLayer::createEmptyLayer();
        if (panel) {
            parent->addChild(panel);
            testing_support::stepFrames(2);
        }
        return panel;
    }
};

TEST_F(EmptyLayerTest, OpensWithItsShowSequence) {
    EmptyLayer* panel = openOn(scene);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "01");
}

TEST_F(EmptyLayerTest, ItsThreeButtonsAreWiredInItsFile) {
    // The check-in button needs a network time; without one the panel would stay open and the
    // second round would fail.
    restartAt(beijingTime(10));
    for (int button : {0, 1, 2}) {
        // Each button removes the panel, so every round opens a new one. The panels opened by the
        // first two rounds stay in the scene and are counted after the loop.
        EmptyLayer* panel = openOn(scene);
        ASSERT_NE(panel, nullptr);
        std::vector<reef::MenuItemImage*> buttons =
            screen_test::nodesOf<reef::MenuItemImage>(panel);
        ASSERT_EQ(buttons.size(), 3u);
        tapOn(buttons[button]);  // hourly rewards, check-in, close
        EXPECT_TRUE(screen_test::nodesOf<EmptyLayer>(scene).empty()) << button;
    }
    EXPECT_EQ(screen_test::nodesOf<LingquLayer>(scene).size(), 1u);
    EXPECT_EQ(screen_test::nodesOf<DayCheckLayer>(scene).size(), 1u);
    EXPECT_EQ(buttonSounds(), 3u);
}

TEST_F(EmptyLayerTest, CloseRemovesIt) {
    EmptyLayer* panel = openOn(scene);
    ASSERT_NE(panel, nullptr);
    panel->closeClick(nullptr);
    EXPECT_TRUE(screen_test::nodesOf<EmptyLayer>(scene).empty());
    EXPECT_EQ(buttonSounds(), 1u);
}

TEST_F(EmptyLayerTest, HourlyRewardsReplaceItInTheSameParent) {
    // Zero stands for no network time. Unlike check-in, the hourly panel must open in both cases.
    for (int64_t netTime : {int64_t{0}, beijingTime(10)}) {
        restartAt(netTime);
        EmptyLayer* panel = openOn(scene);
        ASSERT_NE(panel, nullptr);
        panel->lingquClick(nullptr);
        EXPECT_TRUE(screen_test::nodesOf<EmptyLayer>(scene).empty());
        std::vector<LingquLayer*> hourly = screen_test::nodesOf<LingquLayer>(scene);
        ASSERT_EQ(hourly.size(), 1u) << "with or without network time";
        EXPECT_EQ(hourly[0]->getParent(), scene);
        // Cleared away so that the second round again finds exactly one.
        hourly[0]->removeFromParent();
    }
}

TEST_F(EmptyLayerTest, InsideTheBattleTheHourlyPanelIsTheBattles) {
    restartAt(beijingTime(10));
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    EmptyLayer* panel = openOn(battle);
    ASSERT_NE(panel, nullptr);
    panel->lingquClick(nullptr);
    std::vector<LingquLayer*> hourly = screen_test::nodesOf<LingquLayer>(battle);
    ASSERT_EQ(hourly.size(), 1u);
    // With the battle as direct parent, the new panel is also stored in the battle, not just added
    // as its child.
    EXPECT_EQ(battle->getLingquLayer(), hourly[0]);
}

TEST_F(EmptyLayerTest, FromTheUnlockPanelInTheBattleTheHourlyPanelIsNotTheBattles) {
    restartAt(beijingTime(10));
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    UnlockLayer* unlock = UnlockLayer::createUnlockLayer(battle);
    ASSERT_NE(unlock, nullptr);
    battle->addChild(unlock);
    // The panel now sits one level deeper, in the unlock panel. The battle is still an ancestor
    // but no longer the parent, so it must not be given the hourly panel.
    EmptyLayer* panel = openOn(unlock);
    ASSERT_NE(panel, nullptr);
    panel->lingquClick(nullptr);
    std::vector<LingquLayer*> hourly = screen_test::nodesOf<LingquLayer>(unlock);
    ASSERT_EQ(hourly.size(), 1u);
    EXPECT_EQ(battle->getLingquLayer(), nullptr);

    // Read before the claim, so that the check is on the 100 coins gained and not on a fixed
    // total.
    int coins = profile()->getScore();
    hourly[0]->payClick(nullptr);
    EXPECT_EQ(profile()->getScore(), coins + 100) << "credited at once, not through the battle";
    EXPECT_EQ(toastsUnder(unlock), std::vector<std::string>{"获得100金币！"});
}

TEST_F(EmptyLayerTest, CheckInWithoutNetworkTimeExplainsAndStays) {
    restartAt(0);
    EmptyLayer* panel = openOn(scene);
    ASSERT_NE(panel, nullptr);
    panel->checkClick(nullptr);
    // The toast is looked for under the panel itself, which stays open in the scene after a
    // refused check-in.
    EXPECT_EQ(toastsUnder(panel), std::vector<std::string>{"只有在联网状态下才能领取签到奖励！"});
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(scene).empty());
}

TEST_F(EmptyLayerTest, CheckInWithNetworkTimeOpensTodaysPanel) {
    restartAt(beijingTime(10));
    // Marks today's reward as taken, so the check-in panel must open in its claimed state, with
    // only the close button shown.
    profile()->setGetCheckReward(true);
    EmptyLayer* panel = openOn(scene);
    ASSERT_NE(panel, nullptr);
    panel->checkClick(nullptr);
    EXPECT_TRUE(screen_test::nodesOf<EmptyLayer>(scene).empty());
    std::vector<DayCheckLayer*> checkIn = screen_test::nodesOf<DayCheckLayer>(scene);
    ASSERT_EQ(checkIn.size(), 1u);
    EXPECT_FALSE(checkIn[0]->getRewardMenue()->isVisible()) << "already taken today";
    EXPECT_TRUE(checkIn[0]->getCloseMenue()->isVisible());
}

// The cycle a broke player meets for hours: the out-of-coins panel, its check-in panel, both
// closed. Every button plays a sound; on a machine without a sound device the silent backend
// hears them all, and what it keeps of them must not grow with the cycles.
TEST_F(EmptyLayerTest, AThousandCheckInCyclesLeaveNothingGrowing) {
    restartAt(beijingTime(10));
    profile()->setGetCheckReward(true);
    auto* audio =
        dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
    // This test reads the silent backend's own list of calls, so it cannot run with any other
    // backend.
    ASSERT_NE(audio, nullptr);
    size_t soundsBefore = buttonSounds();
    constexpr size_t kCycles = 1000;
    for (size_t cycle = 0; cycle < kCycles; ++cycle) {
        EmptyLayer* panel = openOn(scene);
        ASSERT_NE(panel, nullptr);
        panel->checkClick(nullptr);
        std::vector<DayCheckLayer*> checkIn = screen_test::nodesOf<DayCheckLayer>(scene);
        ASSERT_EQ(checkIn.size(), 1u) << cycle;
        checkIn[0]->closeClick(nullptr);
        testing_support::stepFrames(1);
        // The list may grow to twice kKeptCalls but no further, whatever the cycle. It is checked
        // in every round, so a failure names the first cycle that went over.
        ASSERT_LE(audio->calls().size(), 2 * reef::NullAudioBackend::kKeptCalls) << cycle;
    }
    // Two presses a cycle, check-in and close, make 2000 sounds. The count must include calls that
    // are no longer kept in the list.
    EXPECT_EQ(buttonSounds() - soundsBefore, 2 * kCycles) << "every press is still counted";
    EXPECT_TRUE(screen_test::nodesOf<EmptyLayer>(scene).empty());
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(scene).empty());
}

}  // namespace
