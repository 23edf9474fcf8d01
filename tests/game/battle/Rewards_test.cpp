/*
 * Pins down how the battle pays out: which burst and turntable files a coin count picks, and how
 * coins, numbers, catch stacks and the purse behave over time. The file choices are tested as
 * plain functions, without a battle. The rest run in a stage 1 battle entered by the fixture,
 * where a test triggers one reward, runs the clock past its animation and looks at the nodes and
 * the profile. Credit goes to the profile at once, while the animations only follow it.
 */
#include "Ui/Battle/BattleRewards.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BattleTest.h"
#include "Ui/Battle/GoldControl.h"
#include "Ui/Battle/GoldSprite.h"
#include "Ui/Toolkit/NumSprite.h"
#include "reef/scene/SpriteBatchNode.h"

namespace {

TEST(BattleRewardsFiles, TheBurstGrowsWithTheCoinCount) {
    // The counts sit on both sides of each change of file: 6 and 7, 9 and 10, 19 and 20, 99 and
    // 100.
    const std::pair<int, const char*> cases[] = {
        {1, "gb_0+.ccbi"},    {5, "gb_0+.ccbi"},    {6, "gb_0+.ccbi"},     {7, "gb_10+.ccbi"},
        {9, "gb_10+.ccbi"},   {10, "gb_50+.ccbi"},  {19, "gb_50+.ccbi"},   {20, "gb_100+.ccbi"},
        {99, "gb_100+.ccbi"}, {100, "gb_350.ccbi"}, {5000, "gb_350.ccbi"},
    };
    for (const auto& [count, file] : cases)
        EXPECT_STREQ(BattleRewards::burstFileFor(count), file) << count;
}

TEST(BattleRewardsFiles, TurntablesForBossesAndSpecialFishOnly) {
    FishInfo fish;
    // A boss gets its file with only 5 coins, while the same fish without the flag gets none even
    // at 500: the coin count alone earns no turntable.
    EXPECT_STREQ(BattleRewards::goldEffectFileFor(true, fish, 5), "baoji.ccbi");
    EXPECT_EQ(BattleRewards::goldEffectFileFor(false, fish, 500), nullptr);
    for (int effect : {1, 3, 4}) {
        fish.chain_effect = effect;
        // For special fish the count picks the size: 49 still gives the small wheel, 50 the big
        // one.
        EXPECT_STREQ(BattleRewards::goldEffectFileFor(false, fish, 49), "xiaozhuanpan.ccbi");
        EXPECT_STREQ(BattleRewards::goldEffectFileFor(false, fish, 50), "zhuanpan.ccbi");
    }
}

class RewardsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use `battle`
        // without checking it.
        ASSERT_NE(enterBattle("1"), nullptr);
    }
    /// A kind of the stage with `chainEffect`.
    FishInfo* kindWith(int chainEffect) {
        // This changes the stage's own kind through its pointer, so a later call also changes what
        // an earlier one returned.
        FishInfo* kind = battle->getStageInfo().normalFishes.at(0);
        kind->chain_effect = chainEffect;
        return kind;
    }
    size_t coinsInFlight() const {
        // The row of catch stacks hangs in the same batch node as the flying coins, so it is taken
        // off the count once it exists.
        return battle->getCoinBatchNode()->getChildrenCount() - (battle->getGoldControl() ? 1 : 0);
    }
};

TEST_F(RewardsTest, TurntablesPlayOneAfterAnother) {
    FishInfo* chain3 = kindWith(3);
    battle->addGoldEffect(60, chain3, 2);
    battle->addGoldEffect(10, chain3, 2);
    reef::Node* first = battle->getGoldEffectNode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), battle->getZhuanpanEffectNode());
    EXPECT_EQ(battle->getZhuanpanEffectNode()->getChildrenCount(), 1u) << "never two at once";
    EXPECT_EQ(battle->getGoldEffectValues(), (std::deque<int32_t>{60}))
        << "the second waits, showing 10 × 2 × 3";
    // 10 coins are under 50, hence the small wheel. The big one for 60 coins is already playing,
    // so it no longer stands in the queue.
    EXPECT_EQ(battle->getGoldEffectFiles().front(), "xiaozhuanpan.ccbi");
    ASSERT_NE(first->getChildByTag(1), nullptr);
    EXPECT_EQ(first->getChildByTag(1)->getChildrenCount(), 2u) << "plate and number";

    run(2.6f);
    reef::Node* second = battle->getGoldEffectNode();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A file leaves the queue when its turntable starts, not when it ends.
    EXPECT_TRUE(battle->getGoldEffectFiles().empty());
    run(2.6f);
    EXPECT_EQ(battle->getGoldEffectNode(), nullptr);
    EXPECT_EQ(battle->getZhuanpanEffectNode()->getChildrenCount(), 0u);
}

TEST_F(RewardsTest, TheTurntablesNumberSitsInsideItsWheel) {
    FishInfo* chain3 = kindWith(3);
    for (int coins : {60, 10}) {  // the big wheel and the small one
        battle->addGoldEffect(coins, chain3, 2);
        reef::Node* turntable = battle->getGoldEffectNode();
        ASSERT_NE(turntable, nullptr);
        reef::Node* plate = turntable->getChildByTag(1);
        reef::Node* wheel =
            turntable->getChildren().empty() ? nullptr : turntable->getChildren().front();
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(wheel, nullptr);
        // The box is in the turntable's coordinates, as is the plate's position, so the two
        // compare directly. A sixth of the width to either side of the middle makes the middle
        // third: 50 points each way on a wheel 300 wide.
        reef::Rect ring = wheel->boundingBox();
        // The middle third of the wheel is its hub: the number sits there, not on the rim
        // or below it over the cannon's power box.
        EXPECT_LT(std::abs(plate->getPositionX() - ring.getMidX()), ring.size.width / 6) << coins;
        EXPECT_LT(std::abs(plate->getPositionY() - ring.getMidY()), ring.size.height / 6) << coins;
        // The big wheel must end first, or the small one would only queue and the next turn would
        // measure the big one again.
        run(2.6f);
    }
}

TEST_F(RewardsTest, OrdinaryFishGetNoTurntable) {
    // 60 coins would bring the big wheel for a special fish; with chain effect 0 nothing plays and
    // nothing waits.
    battle->addGoldEffect(60, kindWith(0), 2);
    EXPECT_EQ(battle->getGoldEffectNode(), nullptr);
    EXPECT_TRUE(battle->getGoldEffectFiles().empty());
}

TEST_F(RewardsTest, ACoinBurstFliesToTheCoinIconAndGoes) {
    testing_support::LogCapture log;
    battle->generateCoin({500, 400}, 10, 1);
    // The count picks the file, and the file decides how many coins fly: 10 coins are shown as 8.
    EXPECT_EQ(coinsInFlight(), 8u) << "the coins of gb_50+";
    run(0.7f);
    EXPECT_EQ(battle->getCoinIcon()->getScale(), 1.0f) << "still waiting";
    run(2.5f);
    EXPECT_EQ(coinsInFlight(), 0u);
}

TEST_F(RewardsTest, AFloatingNumberRisesFadesAndGoes) {
    battle->generateNum({400, 300}, 123);
    ASSERT_EQ(battle->getNumNode()->getChildrenCount(), 1u);
    reef::Node* number = battle->getNumNode()->getChildren().front();
    EXPECT_EQ(number->getZOrder(), 103);
    EXPECT_FLOAT_EQ(number->getScale(), 0.2f);
    run(1.4f);
    // Started at y = 300, the number has risen more than 90 points after 1.4 s and is gone by 1.9
    // s.
    EXPECT_GT(number->getPosition().y, 390);
    run(0.5f);
    EXPECT_EQ(battle->getNumNode()->getChildrenCount(), 0u);
}

// The coins used to be credited only when the first coin set off, 0.72 s later: leaving the
// battle in between kept the claim and lost the coins.
TEST_F(RewardsTest, ARewardIsCreditedBeforeItsCoinsFly) {
    setCoins(100);
    battle->getReward(500);
    // No frame has run yet, so the credit comes from the call itself. A second credit on landing
    // would make 1100.
    EXPECT_EQ(profile()->getScore(), 600);
    run(3);
    EXPECT_EQ(profile()->getScore(), 600) << "credited once";
}

TEST_F(RewardsTest, LeavingWhileARewardsCoinsFlyKeepsTheCoins) {
    setCoins(100);
    battle->getReward(500);
    // At 0.3 s the coins are still waiting to set off, so the battle is torn down with its
    // animation pending.
    run(0.3f);
    leaveBattle();
    EXPECT_EQ(profile()->getScore(), 600);
}

TEST_F(RewardsTest, CatchStacksAreCappedAndOnlyForCatches) {
    battle->updateScoreUI(600, true, 10);   // 600 / 10 / 6 + 1 = 11 layers
    battle->updateScoreUI(10000, true, 1);  // 1667 layers, capped at 78
    battle->updateScoreUI(50, false, 1);
    run(3);
    GoldControl* row = battle->getGoldControl();
    ASSERT_NE(row, nullptr);
    // The third call is no catch and adds no stack, though it came last.
    ASSERT_EQ(row->getChildrenCount(), 2u);
    std::vector<size_t> layers;
    for (reef::Node* stack : row->getChildren()) {
        size_t count = 0;
        // A stack holds its number beside its layers; the number is left out of the count.
        for (reef::Node* part : stack->getChildren())
            count += dynamic_cast<NumSprite*>(part) ? 0 : 1;
        layers.push_back(count);
    }
    EXPECT_EQ(layers, (std::vector<size_t>{11, 78}));
}

TEST_F(RewardsTest, TheFirstScoreFlagClearsOnceAboveThreeThousand) {
    setCoins(2990);
    ASSERT_TRUE(profile()->isFirstScore());
    // 2990 + 10 lands exactly on 3000, and the next single coin makes 3001, the first value above
    // the limit.
    battle->updateScoreUI(10, false, 1);
    EXPECT_TRUE(profile()->isFirstScore()) << "3000 is not above 3000";
    battle->updateScoreUI(1, false, 1);
    EXPECT_FALSE(profile()->isFirstScore());
}

TEST_F(RewardsTest, TheRecoveryRefillsAnEmptyPurseOnce) {
    setCoins(1);
    battle->updateCoinRecover();
    EXPECT_FALSE(battle->isCoinRecovering());
    setCoins(0);
    battle->updateCoinRecover();
    EXPECT_TRUE(battle->isCoinRecovering());
    // Asking again during a recovery must not start a second one, or the purse would end with 10
    // instead of 5.
    battle->updateCoinRecover();
    run(8.1f);
    EXPECT_EQ(profile()->getScore(), 5);
    run(1);
    EXPECT_FALSE(battle->isCoinRecovering());
    EXPECT_EQ(profile()->getScore(), 5) << "one refill";
}

TEST_F(RewardsTest, TheSpecialCatchFlashReplacesTheOneBefore) {
    spawnFish();
    ASSERT_GE(battle->getFishes().size(), 2u);
    Fish* a = battle->getFishes().at(0);
    Fish* b = battle->getFishes().at(1);
    // The two fish need not share a kind, so the effect is set through each of them.
    a->getFishInfo()->chain_effect = 1;
    b->getFishInfo()->chain_effect = 1;
    battle->addFishEffect(a);
    battle->addFishEffect(b);
    EXPECT_EQ(battle->getCoinEffectNode()->getChildrenCount(), 1u);
    run(1);
    EXPECT_EQ(battle->getCoinEffectNode()->getChildrenCount(), 0u);
    // The pointer must be cleared along with the node, or the next flash would try to replace one
    // that is gone.
    EXPECT_EQ(battle->getFishEffectNode(), nullptr);
}

}  // namespace

namespace {

TEST_F(RewardsTest, ARewardReselectsThePowerOutsideDoubleModeOnly) {
    // Stronger cannons have to be unlocked first, so that the reward has something above index 0
    // to choose.
    for (int i = 0; i < 4; ++i)
        profile()->upCannonInfoIndex();
    setCoins(0);
    battle->getCannon()->setCannonIndex(0);
    battle->getReward(100000);
    run(1);
    int chosen = battle->getCannon()->getCannonIndex();
    EXPECT_GT(chosen, 0) << "a richer player gets a stronger cannon";

    battle->getCannon()->setCannonIndex(0);
    // The purse is even richer for this second reward, so only double mode can be what keeps the
    // index at 0.
    battle->setDoubleActive(true);
    battle->getReward(100000);
    run(1);
    EXPECT_EQ(battle->getCannon()->getCannonIndex(), 0);
}

}  // namespace
