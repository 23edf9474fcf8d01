/*
 * Checks the stage reward panel: what it pays, how it moves the profile to the next stage, and
 * where its two buttons lead. Creating the panel pays the reward, and updateStage then advances
 * the stage or, on the last one, marks the game finished. Tests therefore set the reached stage
 * first, create the panel, attach it to the battle and call updateStage. The profile starts with
 * ten stages and 1000 coins, so expected scores are 1000 plus the reward.
 */
#include "Ui/Screens/StageLayer.h"

#include <gtest/gtest.h>

#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "reef/scene/TransitionFade.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using front_end_test::lookOf;
using front_end_test::shownNumber;

class StageLayerTest : public front_end_test::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        battle = GameLayer::create();
        scene->addChild(battle);
        profile()->setStageCount(10);
        setCoins(1000);
    }
    /// The panel as the battle's reward tip opens it.
    StageLayer* openOverBattle() {
        // The reward is already paid when this returns, so coins and stage have to be set before
        // the call.
        StageLayer* panel = StageLayer::createStageLayer();
        if (panel) {
            battle->addChild(panel);
            panel->updateStage();
            testing_support::stepFrames(30);
        }
        return panel;
    }
    /// The close and the next-stage buttons, in that order.
    static std::vector<reef::MenuItemImage*> buttons(StageLayer* panel) {
        return screen_test::nodesOf<reef::MenuItemImage>(panel);
    }

    GameLayer* battle = nullptr;
};

TEST_F(StageLayerTest, RewardScalesWithTheHighestReachedStage) {
    // The reward is 100 for stage 1 and 10 more for each later stage, so stage 10 gives 100 + 9 *
    // 10 = 190.
    for (auto [stage, reward] : {std::pair{1, 100}, {2, 110}, {3, 120}, {10, 190}})
        EXPECT_EQ(StageLayer::stageReward(stage), reward) << "stage " << stage;
}

TEST_F(StageLayerTest, StageThreePaysOneHundredTwentyAndMovesOn) {
    reachStage(3);
    // Non-zero mission counts make the reset to 0 further down visible.
    profile()->setQuest1Number(15);
    profile()->setQuest2Number(6);

    StageLayer* panel = StageLayer::createStageLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(profile()->getScore(), 1120) << "paid the moment it is read";
    EXPECT_EQ(shownNumber(panel->getJinbishu()), "120");
    battle->addChild(panel);
    panel->updateStage();

    EXPECT_EQ(profile()->getCurretStageId(), 4);
    EXPECT_EQ(profile()->getQuest1Number(), 0);
    EXPECT_EQ(profile()->getQuest2Number(), 0);
    EXPECT_FALSE(profile()->isFinishStage());
    // Starting again from the saved data shows that the new stage and the coins were stored, not
    // just changed in memory.
    GameData* again = restartAt(0);
    EXPECT_EQ(again->getCurretStageId(), 4);
    EXPECT_EQ(again->getScore(), 1120);
}

TEST_F(StageLayerTest, TheLastStagePaysMarksTheGameFinishedAndHidesNext) {
    reachStage(10);
    StageLayer* panel = openOverBattle();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(profile()->getScore(), 1190);
    EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "last");
    EXPECT_TRUE(profile()->isFinishStage());
    EXPECT_EQ(profile()->getCurretStageId(), 10);
    EXPECT_TRUE(restartAt(0)->isFinishStage());

    std::vector<reef::MenuItemImage*> menu = buttons(panel);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_FALSE(menu[1]->isVisible()) << "no stage after the last one to go to";
    tapOn(menu[1]);
    // One frame is enough for a started fade to become the running scene, as the test for the next
    // button shows, so its absence here means that the tap did nothing.
    testing_support::stepFrames(1);
    EXPECT_EQ(dynamic_cast<reef::TransitionFade*>(director->getRunningScene()), nullptr);
}

TEST_F(StageLayerTest, CloseReturnsToTheBattle) {
    reachStage(2);
    StageLayer* panel = openOverBattle();
    ASSERT_NE(panel, nullptr);
    tapOn(buttons(panel)[0]);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(screen_test::nodesOf<StageLayer>(battle).empty());
    EXPECT_EQ(director->getRunningScene(), scene);
}

TEST_F(StageLayerTest, NextGoesStraightIntoTheFollowingStage) {
    reachStage(2);
    StageLayer* panel = openOverBattle();
    ASSERT_NE(panel, nullptr);
    tapOn(buttons(panel)[1]);
    testing_support::stepFrames(1);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_NE(dynamic_cast<reef::TransitionFade*>(director->getRunningScene()), nullptr);
}

}  // namespace
