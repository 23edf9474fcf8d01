/*
 * Checks how a stage fills with fish: when groups arrive, which kinds the spawner may choose, and
 * what the boss clock brings. Each test enters stage "1" and then either lets time run or edits
 * the stage's fish kinds and asks FishSpawner::chooseKind directly. The boss tests work out their
 * waits from the stage's first boss timer, with tick n of the clock falling at n + 3 s.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "Ui/Battle/FishSpawner.h"
#include "Ui/Toolkit/NumSprite.h"

namespace {

class SpawningTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_NE(enterBattle("1"), nullptr);
    }

    /// A kind of this stage turned into a chain kind for the test.
    FishInfo* chainKind(size_t index, int effect) {
        // The stage's own kind is edited in place, so the battle sees the change too; at() throws
        // if the stage has too few kinds.
        FishInfo* kind = battle->getStageInfo().normalFishes.at(index);
        kind->chain_effect = effect;
        // A high limit makes sure that a refusal comes from the chain rule and not from the number
        // of fish alive.
        kind->spawn_limit = 100;
        return kind;
    }
};

TEST_F(SpawningTest, GroupsArriveFromTwoSecondsOnAndLeaveTheListWhenTheirPathEnds) {
    run(1.9f);
    EXPECT_TRUE(battle->getFishes().empty());
    run(20);
    EXPECT_FALSE(battle->getFishes().empty());
    for (Fish* fish : battle->getFishes()) {
        EXPECT_FALSE(battle->isBoss(fish->getFishInfo()));
        EXPECT_NE(fish->getParent(), nullptr);
    }
    Fish* first = battle->getFishes().front();
    battle->removeFish(first);
    EXPECT_FALSE(battle->getFishes().contains(first));
}

TEST_F(SpawningTest, AChainThreeKindNeverHasTwoGroupsAlive) {
    FishInfo* first = chainKind(0, 3);
    FishInfo* second = chainKind(1, 3);
    std::vector<FishInfo*> kinds{first, second};
    // Shows that both kinds can be chosen while no group is alive, so the null results below are
    // due to the group made next.
    EXPECT_NE(FishSpawner::chooseKind(kinds, battle->getFishes()), nullptr);
    battle->createFish(first);
    ASSERT_GT(battle->getFishNumber(first), 0);
    // One living group blocks the other chain-three kind as well. The choice is repeated so that a
    // lucky draw cannot pass the test.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(FishSpawner::chooseKind(kinds, battle->getFishes()), nullptr);
}

TEST_F(SpawningTest, KindsAtTheirLimitOrWithoutWeightAreNotChosen) {
    FishInfo* kind = battle->getStageInfo().normalFishes.at(0);
    FishInfo* weightless = battle->getStageInfo().normalFishes.at(1);
    // Each kind is ruled out for its own reason, one by weight 0 and the other by limit 0, which
    // leaves nothing to choose.
    weightless->spawn_value = 0;
    kind->spawn_limit = 0;
    std::vector<FishInfo*> kinds{kind, weightless};
    EXPECT_EQ(FishSpawner::chooseKind(kinds, battle->getFishes()), nullptr);
    // A limit of 1 with none alive admits the kind again, while the weightless one must not turn
    // up in any of 20 draws.
    kind->spawn_limit = 1;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(FishSpawner::chooseKind(kinds, battle->getFishes()), kind);
    testing_support::LogCapture log;
    battle->createFish(nullptr);
    EXPECT_TRUE(log.contains("FishGroup::createGroup  failue"));
}

TEST_F(SpawningTest, FreezeStopsSpawningAndTheBossClockButNotTheLevelDisplay) {
    run(6);
    int ticks = battle->getBossTicks();
    ASSERT_GT(ticks, 0);
    size_t fish = battle->getFishes().size();
    battle->setPauseActive(true);
    int level = profile()->getLevel();
    // Enough experience for exactly one level: at level 1 this adds 101.
    profile()->addExp(level * 100 + 1);
    run(10);
    EXPECT_EQ(battle->getBossTicks(), ticks);
    EXPECT_LE(battle->getFishes().size(), fish) << "no new group while frozen";
    EXPECT_EQ(profile()->getLevel(), level + 1) << "the level check still runs";
    EXPECT_NE(battle->getLevelNode()->getChildByTag(1), nullptr);
    battle->setPauseActive(false);
    // Slightly more than one second, so the thawed clock moves on by a single tick from where it
    // stopped.
    run(1.01f);
    EXPECT_EQ(battle->getBossTicks(), ticks + 1);
}

TEST_F(SpawningTest, TheBossWarningShowsTheDueBossAndGoesAway) {
    // The cycle's first second comes 4 s in; the warning 5 seconds before the boss is due.
    int due = battle->getStageInfo().bossTimers.at(0);
    ASSERT_GT(due, 10);
    // For a timer of 30 this waits 27.5 s, which is tick 24. One second later the clock is at 25,
    // five before the boss, and the banner must be up.
    run(static_cast<float>(4 + due - 6) - 0.5f);
    EXPECT_EQ(battle->getBossTicks(), due - 6);
    EXPECT_EQ(battle->getBossTipsNode(), nullptr);
    run(1);
    reef::Node* banner = battle->getBossTipsNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), battle->getTipsNode());
    ASSERT_NE(banner->getChildByTag(2), nullptr);
    EXPECT_EQ(banner->getChildByTag(2)->getChildrenCount(), 1u) << "the boss's model";
    ASSERT_NE(banner->getChildByTag(1), nullptr);
    EXPECT_NE(dynamic_cast<NumSprite*>(banner->getChildByTag(1)->getChildren().front()), nullptr);
    run(5);
    EXPECT_EQ(battle->getBossTipsNode(), nullptr) << "removed when its sequence ends";
}

TEST_F(SpawningTest, ABossBringsTheGuidesOfUnusedSkills) {
    // Marks rapid fire as already used, so its pointer must be missing while the other two appear.
    profile()->setJisuUse(true);
    battle->setCannonFishOffset(15);
    run(static_cast<float>(4 + battle->getStageInfo().bossTimers.at(0) - 1) + 0.5f);
    bool bossOut = false;
    for (Fish* fish : battle->getFishes())
        bossOut = bossOut || battle->isBoss(fish->getFishInfo());
    EXPECT_TRUE(bossOut);
    reef::Node* guides = battle->getGuideNode();
    EXPECT_NE(guides->getChildByTag(2), nullptr);
    EXPECT_EQ(guides->getChildByTag(3), nullptr) << "rapid fire was used before";
    ASSERT_NE(guides->getChildByTag(4), nullptr);
    EXPECT_EQ(guides->getChildByTag(4)->getPosition(), battle->getViolentButton()->getPosition());
}

}  // namespace
