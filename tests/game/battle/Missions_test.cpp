/*
 * Checks how catches fill a stage's two missions, which tips and panels follow, and when the
 * cannon tip offers an unlock, suggests more power or merely teases. The tests feed the battle
 * directly with updateMission and setCoins, then read the tips through their child tags and count
 * the panels among the battle's children. Panels and teasers close by themselves, so simulated
 * time has to be stepped between checks.
 */
#include "Ui/Battle/MissionTracker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTest.h"
#include "Ui/Screens/MissionLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/TransitionFade.h"

namespace {

std::string labelText(reef::Node* parent, int tag) {
    auto* label = dynamic_cast<reef::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr);
    return label ? label->getString() : "<none>";
}

// Looks only at the battle's direct children, which is where the panels are attached; one nested
// deeper would not count.
template <typename Panel>
size_t panelsOf(GameLayer* battle) {
    size_t count = 0;
    for (reef::Node* child : battle->getChildren())
        count += dynamic_cast<Panel*>(child) ? 1 : 0;
    return count;
}

class MissionsTest : public BattleTest {
protected:
    /// Stage 1 with its missions set to 10 of kind A and then 5 of kind B.
    void enterStageOne() {
        ASSERT_NE(enterBattle("1"), nullptr);
        // Held by reference, so the new goals below reach the stage data the battle itself reads.
        StageInfo& stage = battle->getStageInfo();
        a = stage.normalFishes.at(0);
        b = stage.normalFishes.at(1);
        stage.quest1Fish = a;
        stage.quest1Num = 10;
        stage.quest2Fish = b;
        stage.quest2Num = 5;
        // The tips were built on entry from the shipped missions and must be refreshed to show 10
        // and 5.
        battle->updateMissionTips();
        // Waits the opening panel out, so that the panel counts in the tests start from zero.
        run(1.5f);  // the mission panel of the stage's start opens and closes by itself
        run(4);
    }
    // Needs at least one tip in the node. It is looked up at each call, so it follows the battle
    // when one tip takes another's place.
    reef::Node* firstTip() const { return battle->getMission1Node()->getChildren().front(); }

    FishInfo* a = nullptr;
    FishInfo* b = nullptr;
};

TEST_F(MissionsTest, MissionsCountInOrderAndOpenThePanelWhenDone) {
    enterStageOne();
    ASSERT_EQ(battle->getMission2Node()->getChildrenCount(), 1u);
    EXPECT_EQ(labelText(firstTip()->getChildByTag(0), 0), "任务一");
    EXPECT_EQ(labelText(battle->getMission2Node()->getChildren().front()->getChildByTag(0), 1),
              "0/5");

    battle->updateMission(b);
    EXPECT_EQ(profile()->getQuest2Number(), 0) << "mission two waits for mission one";
    // Nine catches stop one short of the goal, to show that the panel waits for the tenth. That
    // catch also moves mission two into the first node and empties the second.
    for (int i = 0; i < 9; ++i)
        battle->updateMission(a);
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 0u);
    EXPECT_EQ(labelText(firstTip()->getChildByTag(0), 1), "9/10");
    battle->updateMission(a);
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 1u);
    EXPECT_EQ(labelText(firstTip()->getChildByTag(0), 0), "任务二");
    EXPECT_EQ(battle->getMission2Node()->getChildrenCount(), 0u);
    run(4);
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 0u) << "it closes by itself";

    for (int i = 0; i < 5; ++i)
        battle->updateMission(b);
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 1u);
    EXPECT_EQ(firstTip()->getTag(), MissionTracker::kRewardTip);
    EXPECT_EQ(labelText(firstTip()->getChildByTag(0), 0), "100");
    // Both missions are full by now, so a further catch must leave the count at 5.
    battle->updateMission(b);
    EXPECT_EQ(profile()->getQuest2Number(), 5);
}

TEST_F(MissionsTest, EachTipsFishFitsCentredInItsRoundWindowBossesToo) {
    ASSERT_NE(enterBattle("1"), nullptr);
    StageInfo& stage = battle->getStageInfo();
    ASSERT_FALSE(stage.bosses.empty());
    stage.quest2Fish = stage.bosses.front();
    battle->updateMissionTips();
    for (reef::Node* holder : {battle->getMission1Node(), battle->getMission2Node()}) {
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        // The content sits under tag 0 of the tip, and the round window that holds the fish under
        // tag 2 of the content.
        reef::Node* content = holder->getChildren().front()->getChildByTag(0);
        reef::Node* window = content ? content->getChildByTag(2) : nullptr;
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->getChildrenCount(), 1u);
        reef::Rect fish = window->getChildren().front()->boundingBox();
        // The fish's middle is expected at the window's own origin, give or take a point.
        EXPECT_NEAR(fish.getMidX(), 0, 1) << "centred on the window, not at its top right";
        EXPECT_NEAR(fish.getMidY(), 0, 1);
        EXPECT_LE(std::max(fish.size.width, fish.size.height), 72.5f)
            << "72 points of the tip, the round window at the tip's 0.45";
    }
}

TEST_F(MissionsTest, BothMissionsOfTheSameFishCountFromTheSameCatches) {
    enterStageOne();
    battle->getStageInfo().quest2Fish = a;
    // Fifteen is the two goals added, 10 + 5, so both end up full if mission two starts counting
    // where mission one stops.
    for (int i = 0; i < 15; ++i)
        battle->updateMission(a);
    EXPECT_EQ(profile()->getQuest1Number(), 10);
    EXPECT_EQ(profile()->getQuest2Number(), 5);
}

TEST_F(MissionsTest, TheMissionTipOpensThePanelWithoutClosing) {
    enterStageOne();
    battle->ccbMenuClick(dynamic_cast<CcbMenuFather*>(firstTip()));
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 1u);
    // Longer than the four seconds after which a panel opened by a finished mission is gone, so
    // this one is staying open.
    run(5);
    EXPECT_EQ(panelsOf<MissionLayer>(battle), 1u);
    // All children are counted, not just mission panels, so a panel of another type would be
    // noticed too.
    size_t children = battle->getChildrenCount();
    battle->ccbMenuClick(
        dynamic_cast<CcbMenuFather*>(battle->getMission2Node()->getChildren().front()));
    EXPECT_EQ(battle->getChildrenCount(), children) << "the mission-two tip does nothing";
}

TEST_F(MissionsTest, TheRewardTipOfStageThreeShowsItsReward) {
    // Two steps up from stage 1 make stage 3 the frontier. An earlier stage would offer the next
    // stage in place of its reward.
    profile()->increaceCurretStageId();
    profile()->increaceCurretStageId();
    ASSERT_NE(enterBattle("3"), nullptr);
    // The goals are read from the stage itself, so both missions are exactly full whatever the
    // tables say. This has to follow enterBattle, which provides the stage, and the tips then need
    // a refresh.
    profile()->setQuest1Number(battle->getStageInfo().quest1Num);
    profile()->setQuest2Number(battle->getStageInfo().quest2Num);
    battle->updateMissionTips();
    EXPECT_EQ(firstTip()->getTag(), MissionTracker::kRewardTip);
    EXPECT_EQ(labelText(firstTip()->getChildByTag(0), 0), "120");
    battle->ccbMenuClick(dynamic_cast<CcbMenuFather*>(firstTip()));
    EXPECT_EQ(panelsOf<StageLayer>(battle), 1u);
}

TEST_F(MissionsTest, AnEarlierStageOffersTheNextOneAndCountsNothing) {
    // Three steps put the frontier at stage 4, which makes stage 1 an earlier one. Its tip still
    // leads to stage 2, the next in line, and not to the frontier.
    for (int i = 0; i < 3; ++i)
        profile()->increaceCurretStageId();
    ASSERT_NE(enterBattle("1"), nullptr);
    ASSERT_EQ(battle->getMission1Node()->getChildrenCount(), 1u);
    EXPECT_EQ(firstTip()->getTag(), MissionTracker::kNextStageTip);
    EXPECT_EQ(battle->getMission2Node()->getChildrenCount(), 0u);
    battle->updateMission(battle->getStageInfo().quest1Fish);
    EXPECT_EQ(profile()->getQuest1Number(), 0);

    battle->ccbMenuClick(dynamic_cast<CcbMenuFather*>(firstTip()));
    // The press replaces the scene and the old battle goes with it, so the pointer is dropped
    // before time runs on.
    battle = nullptr;
    // The new battle is looked up directly under the running scene, so the change of scenes must
    // be over by then.
    run(0.5f);
    auto* next =
        dynamic_cast<GameLayer*>(director->getRunningScene()->getChildByTag(GameLayer::kSceneTag));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getStageNumber(), 2);
    // Handed back to the fixture so that TearDown leaves the new battle properly.
    battle = next;
}

class CannonTipTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_NE(enterBattle("1"), nullptr);
    }
    // Can be null as long as no tip has been made, so the tests check it before reading its lines.
    CcbMenuFather* tip() const { return battle->getUnlockTipsMenu(); }
    // The texts of a cannon tip hang under tag 1, unlike those of a mission tip, which hang under
    // tag 0.
    std::string line(int tag) const { return labelText(tip()->getChildByTag(1), tag); }
};

TEST_F(CannonTipTest, OffersTheNextCannonOnceTheCoinsCoverIt) {
    battle->getCannon()->setCannonIndex(0);
    setCoins(201);  // cannon 2 unlocks for 200
    battle->updateUnlockTips();
    ASSERT_NE(tip(), nullptr);
    EXPECT_TRUE(tip()->isVisible());
    // The tag tells the kinds of tip apart: 1 offers an unlock, 0 suggests more power and -1 is
    // the teaser.
    EXPECT_EQ(tip()->getTag(), 1);
    EXPECT_EQ(line(1), "2倍炮");
    EXPECT_EQ(line(2), "已经可以解锁");
    battle->ccbMenuClick(tip());
    EXPECT_EQ(panelsOf<UnlockLayer>(battle), 1u);

    battle->setDoubleActive(true);
    battle->ccbMenuClick(tip());
    // The count stays at 1 because the panel from the first press is still open; the refused press
    // brings up a TipsLayer.
    EXPECT_EQ(panelsOf<UnlockLayer>(battle), 1u) << "not in double mode";
    EXPECT_EQ(panelsOf<TipsLayer>(battle), 1u);
}

TEST_F(CannonTipTest, SuggestsMorePowerOnlyAtSeventyTimesTheStrongerCannon) {
    profile()->upCannonInfoIndex();
    profile()->upCannonInfoIndex();  // cannons of power 1, 2 and 5 unlocked
    battle->getCannon()->setCannonIndex(0);
    // The cannon in use has power 1 and the next stronger one power 2, so the suggestion starts at
    // 70 × 2 = 140 coins: 139 is one short and 140 is just enough.
    setCoins(139);
    battle->updateUnlockTips();
    EXPECT_TRUE(tip() == nullptr || !tip()->isVisible());
    setCoins(140);
    battle->updateUnlockTips();
    ASSERT_NE(tip(), nullptr);
    EXPECT_TRUE(tip()->isVisible());
    EXPECT_EQ(tip()->getTag(), 0);
    EXPECT_EQ(line(1), "加大炮倍");
    EXPECT_EQ(line(2), "获得更多奖励");
    battle->ccbMenuClick(tip());
    EXPECT_GT(battle->getCannon()->getCannonIndex(), 0);
}

// Enters no battle in SetUp, since the coins must be set before the tip is first made.
class FreshCannonTipTest : public BattleTest {};

TEST_F(FreshCannonTipTest, AFirstTipThatIsTheTeaserShowsItsPreview) {
    setCoins(50);  // below the next cannon's cost from the start: the tip is born a teaser
    ASSERT_NE(enterBattle("1"), nullptr);
    CcbMenuFather* tip = battle->getUnlockTipsMenu();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getTag(), -1);
    ASSERT_NE(tip->getTimelinePlayer(), nullptr);
    EXPECT_EQ(tip->getTimelinePlayer()->getRunningSequenceName(), "tips")
        << "a new node's tag already is -1: the teaser must not take it for its own";
}

TEST_F(CannonTipTest, TheTeaserShowsAtMostOncePerFifteenSeconds) {
    battle->getCannon()->setCannonIndex(0);
    setCoins(50);
    battle->updateUnlockTips();
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->getTag(), -1);
    EXPECT_TRUE(battle->isUnlockTipsShowing());
    // The teaser names the cannon in the label with tag 4, where the unlock offer uses tag 1.
    EXPECT_EQ(line(4), "2倍炮");
    ASSERT_NE(tip()->getTimelinePlayer(), nullptr);
    EXPECT_EQ(tip()->getTimelinePlayer()->getRunningSequenceName(), "tips")
        << "the first teaser shows its preview, not an empty box";
    // The two runs step 894 and 12 frames, ending just before and just after the fifteen seconds,
    // or 900 frames.
    run(14.9f);
    EXPECT_TRUE(tip()->isVisible());
    run(0.2f);
    EXPECT_FALSE(tip()->isVisible()) << "it hides by itself";
    EXPECT_FALSE(battle->isUnlockTipsShowing());
    // The coins are still 50, so only the fact that the tip has already been shown and hidden
    // keeps the teaser away.
    battle->updateUnlockTips();
    EXPECT_FALSE(tip()->isVisible()) << "a hidden tip does not tease again";
}

}  // namespace
