/*
 * Follows a fish from the hit of a bullet to its reward and its removal. attackFish returns the
 * coins won, 0 while the fish survives, and a hit may meet an instant catch, then armor, then a
 * roll against the kind's rate. A catch takes the fish off the battle's live list at once, but its
 * node stays in the layer until the kill animation ends. The battle of the fixture records bursts,
 * numbers, missions and effects in lists, which the tests read afterwards. Low coins, the first
 * boss and coin recovery can each strip armor, so SetUp rules them out and single tests bring them
 * back.
 */
#include "Core/Fish.h"

#include "CoreTest.h"

namespace {

class FishTest : public CoreTest {
protected:
    /// A leader of a kind swimming a straight line across the screen in `seconds`, held
    /// by the test.
    Fish* swimmer(float seconds) {
        FishInfo* kind = makeKind();
        kind->spawnLines = {{{100, 384}, {900, 384}}};
        kind->speed = seconds;
        battle->addPaths(kind);
        Fish* fish = Fish::createFish(battle, kind, true);
        // The battle lets go of the fish when it leaves, so this reference keeps the pointer
        // usable for checks after that.
        held.push_back(reef::RefPtr<Fish>::retain(fish));
        battle->addChild(fish);
        fish->goFish();
        // Added to the live list by hand, since this fish does not come through addFishAt.
        battle->fishes.pushBack(fish);
        return fish;
    }
    std::vector<reef::RefPtr<Fish>> held;

    void SetUp() override {
        CoreTest::SetUp();
        // Rich enough for no low-coin help, a boss already beaten, no recovery running.
        setCoins(100000);
        profile()->setFirstBoss(false);
    }
};

TEST_F(FishTest, ArmorAbsorbsItsHitsThenEveryHitRolls) {
    // A rate of 1000 is certain, as rates count in thousandths, so the first hit past the armor
    // must catch.
    FishInfo* kind = makeKind(/*armor*/ 3, /*rate*/ 1000);
    Fish* fish = battle->addFishAt(kind, {500, 400});
    auto bullet = bulletOf(1);
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_EQ(fish->attackFish(bullet), 0);
        EXPECT_EQ(fish->getArmor(), 3 - hit);
        EXPECT_FALSE(fish->isCaught());
    }
    EXPECT_EQ(fish->attackFish(bullet), 2);
    EXPECT_TRUE(fish->isCaught());
    EXPECT_TRUE(fish->isCaughtByRoll());
    EXPECT_TRUE(battle->fishes.empty()) << "a caught fish leaves the live list at once";
}

TEST_F(FishTest, TheRollCatchesByTheKindsRate) {
    struct Case {
        int rate;
        bool forced;
        bool caught;
    };
    // A rate of 0 must hold for all 40 hits, while setWillDead catches even at that rate.
    const Case cases[] = {{1000, false, true}, {0, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Fish* fish = battle->addFishAt(makeKind(0, c.rate), {500, 400});
        if (c.forced)
            fish->setWillDead();
        auto bullet = bulletOf(1);
        // Summed over the hits, so a miss that paid something would show as well as a wrong
        // reward.
        int coins = 0;
        for (int hit = 0; hit < 40 && !fish->isCaught(); ++hit)
            coins += fish->attackFish(bullet);
        EXPECT_EQ(fish->isCaught(), c.caught);
        EXPECT_EQ(coins, c.caught ? 2 : 0);
    }
}

TEST_F(FishTest, ACatchPaysTheMultiplierTimesThePowerDoubledInDoubleMode) {
    FishInfo* kind = makeKind(0, 1000, /*gold*/ 5, 5);
    // Multiplier 5 times power 10 pays 50, and double mode makes it 100. Divided by the power
    // these become bursts of 5 and 10 coins.
    EXPECT_EQ(battle->addFishAt(kind, {500, 400})->attackFish(bulletOf(10)), 50);
    battle->doubleActive = true;
    EXPECT_EQ(battle->addFishAt(kind, {500, 400})->attackFish(bulletOf(10)), 100);
    // Bursts by count (reward / power) at the bullet's power; numbers show the reward.
    ASSERT_EQ(battle->coins.size(), 2u);
    EXPECT_EQ(battle->coins[0].count, 5);
    EXPECT_EQ(battle->coins[1].count, 10);
    EXPECT_EQ(battle->coins[1].power, 10);
    EXPECT_EQ(battle->nums, (std::vector<int>{50, 100}));
}

TEST_F(FishTest, AnInstantCatchPaysGoldMaxWhateverThePowerAndStartsNoChain) {
    // Armor 9 and rate 0 would keep this fish alive through a normal hit, so only the instant
    // catch can explain its end.
    FishInfo* kind = makeKind(/*armor*/ 9, /*rate*/ 0, 3, 30);
    kind->instantkill = 5;
    kind->chain_effect = 3;
    // The first power just reaches the limit of 5 and the second is far above it, and both pay the
    // same 30.
    for (int power : {5, 50}) {
        SCOPED_TRACE(power);
        Fish* fish = battle->addFishAt(kind, {500, 400});
        EXPECT_EQ(fish->attackFish(bulletOf(power)), 30);
        EXPECT_TRUE(fish->isCaught());
        EXPECT_FALSE(fish->isCaughtByRoll());
    }
    ASSERT_EQ(battle->coins.size(), 2u);
    // The reward is not multiplied by the bullet, so it shows as one burst carrying the whole 30.
    EXPECT_EQ(battle->coins[0].count, 1);
    EXPECT_EQ(battle->coins[0].power, 30);
    EXPECT_EQ(battle->nums, (std::vector<int>{30, 30}));
}

TEST_F(FishTest, AKindWithoutInstantCatchPowerIsNeverCaughtAtOnce) {
    FishInfo* kind = makeKind(2, 1000);
    // Taken as a plain limit, -1 would be reached by every bullet. The hit must cost one armor
    // instead.
    kind->instantkill = -1;  // a missing cell
    Fish* fish = battle->addFishAt(kind, {500, 400});
    EXPECT_EQ(fish->attackFish(bulletOf(1)), 0);
    EXPECT_EQ(fish->getArmor(), 1);
}

TEST_F(FishTest, LowCoinsStripArmorOnlyWithACheapBestCannon) {
    // The last cannon of power 20 or less, and the one after it, of the shipped ladder.
    const auto& cannons = profile()->getCannonInfos();
    int cheap = 0;
    while (cheap + 1 < static_cast<int>(cannons.size()) && cannons[cheap + 1].multiply_power <= 20)
        ++cheap;
    // The third case needs a cannon above power 20, so a ladder without one stops the test here.
    ASSERT_LT(cheap + 1, static_cast<int>(cannons.size()));
    const int cheapProtection = cannons[cheap].MAX_PROCTECT;  // for shots of power 2
    const int dearProtection = cannons[cheap + 1].MAX_PROCTECT;
    struct Case {
        int bestCannon;
        int coins;
        bool stripped;
    };
    const Case cases[] = {
        {cheap, cheapProtection - 1, true},      // below its protection
        {cheap, cheapProtection, false},         // at it
        {cheap + 1, dearProtection - 1, false},  // a best cannon above power 20: no help
    };
    for (const Case& c : cases) {
        // Packs both values into one number: cannon 2 with 150 coins reads 2000150.
        SCOPED_TRACE(c.bestCannon * 1000000 + c.coins);
        unlockUpTo(c.bestCannon);
        setCoins(c.coins);
        // Rate 1000 behind armor 3 makes one hit tell the cases apart: caught when the armor is
        // stripped, alive when it is not.
        Fish* fish = battle->addFishAt(makeKind(3, 1000), {500, 400});
        fish->attackFish(bulletOf(2));
        EXPECT_EQ(fish->isCaught(), c.stripped);
    }
}

TEST_F(FishTest, BossesHaveNoArmorUntilTheFirstIsBeaten) {
    FishInfo* boss = makeKind(5, 1000, 100, 100);
    battle->stage.bosses.push_back(boss);
    profile()->setFirstBoss(true);
    Fish* first = battle->addFishAt(boss, {500, 400});
    EXPECT_GT(first->attackFish(bulletOf(1)), 0);
    EXPECT_FALSE(profile()->isFirstBoss());
    EXPECT_EQ(effectsPlayed("audio_bossdefeat.mp3"), 1u);

    Fish* second = battle->addFishAt(boss, {500, 400});
    EXPECT_EQ(second->attackFish(bulletOf(1)), 0) << "armor is back once a boss was beaten";
    // The hit above took one of the five armor points. Four of these take the rest and the fifth
    // rolls at a certain rate.
    for (int hit = 0; hit < 5; ++hit)
        second->attackFish(bulletOf(1));
    EXPECT_TRUE(second->isCaught());
    EXPECT_EQ(eventCount("firstBoss"), 1u);
    EXPECT_EQ(eventCount("nomalBossDead"), 2u);
}

TEST_F(FishTest, TheCatchCountsTheMissionAndStartsDoubleModeOnlyForACannonFish) {
    FishInfo* plain = makeKind();
    FishInfo* cannonFish = makeKind();
    // The battle holds a pair of cannon kinds, and a catch of either one is to count. The plain
    // kind is in neither place.
    battle->stage.cannonFishes = {cannonFish, makeKind()};
    const int exp = profile()->getExp();
    Fish* a = battle->addFishAt(plain, {300, 400});
    Fish* b = battle->addFishAt(cannonFish, {600, 400});
    a->attackFish(bulletOf(1));
    b->attackFish(bulletOf(1));
    EXPECT_EQ(battle->missions, (std::vector<FishInfo*>{plain, cannonFish}));
    EXPECT_EQ(profile()->getExp(), exp + 2);
    EXPECT_EQ(battle->doubleItems, (std::vector<Fish*>{b}));
    EXPECT_EQ(battle->fishEffects, 2);
    EXPECT_EQ(battle->golds.size(), 2u) << "each kill queues its turntable";
}

TEST_F(FishTest, ACaughtFishStopsAndLeavesItsLayerWhenKillEnds) {
    Fish* fish = battle->addFishAt(makeKind(), {500, 400});
    // Keeps the fish alive after the layer drops it, so that its parent can still be read at the
    // end.
    auto watch = reef::RefPtr<Fish>::retain(fish);
    fish->attackFish(bulletOf(1));
    EXPECT_EQ(fish->numberOfRunningActions(), 0u) << "it no longer swims";
    EXPECT_EQ(fish->getParent(), battle);
    testing_support::stepFrames(60);
    EXPECT_EQ(fish->getParent(), nullptr);
}

TEST_F(FishTest, AFishAtTheEndOfItsPathLeavesWithoutReward) {
    Fish* fish = swimmer(0.5f);
    // Half a second of swimming is over well within these 40 frames.
    testing_support::stepFrames(40);
    EXPECT_TRUE(battle->fishes.empty());
    EXPECT_EQ(fish->getParent(), nullptr);
    EXPECT_TRUE(battle->coins.empty());
    EXPECT_TRUE(battle->missions.empty());
}

TEST_F(FishTest, AFrozenFishStandsStillAndStillPlaysItsCatch) {
    Fish* fish = swimmer(2);
    testing_support::stepFrames(10);
    fish->pauseSwimming();
    const reef::Point stopped = fish->getPosition();
    // The child at index 1 is the body sprite. The check below fails the test if the order of the
    // children changes.
    auto* body = dynamic_cast<reef::Sprite*>(fish->getFishRoot()->getChildren()[1]);
    ASSERT_NE(body, nullptr);
    // Frames are compared by their place in the atlas: each query makes a new frame object.
    const reef::Point frame = body->displayFrame()->getRect().origin;
    testing_support::stepFrames(30);
    EXPECT_EQ(fish->getPosition(), stopped);
    EXPECT_EQ(body->displayFrame()->getRect().origin, frame) << "the swim cycle stands still too";
    // Pausing must not hold back the kill animation, or a frozen fish would stay in the layer for
    // good.
    fish->attackFish(bulletOf(1));
    testing_support::stepFrames(60);
    EXPECT_EQ(fish->getParent(), nullptr) << "the catch played to its end";
}

TEST_F(FishTest, CoinRecoveryStripsOnlyOrdinaryKinds) {
    // The recovery comes on when the balance of shots falls under its limit (cannons of
    // power 20 and up only).
    unlockUpTo(5);
    profile()->resetResent();
    // A loss this large passes whatever limit was drawn, so the recovery is surely on.
    profile()->updateResent(-100000);
    ASSERT_TRUE(profile()->isCoinResent());
    FishInfo* ordinary = makeKind(3, 1000);
    FishInfo* chain = makeKind(3, 1000);
    // A chain effect takes the kind out of the ordinary ones, so its armor still absorbs the hit.
    chain->chain_effect = 1;
    Fish* a = battle->addFishAt(ordinary, {300, 400});
    Fish* b = battle->addFishAt(chain, {600, 400});
    a->attackFish(bulletOf(1));
    b->attackFish(bulletOf(1));
    EXPECT_TRUE(a->isCaught());
    EXPECT_FALSE(b->isCaught());
}

}  // namespace
