#include "Core/BulletCheck.h"

#include "CoreTest.h"

namespace {

class BulletCheckTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        setCoins(100000);
        profile()->setFirstBoss(false);
    }
    /// A flying bullet standing still at `at`, tested on the current phase.
    Bullet* flyingAt(const reef::Point& at) {
        Bullet* bullet = Bullet::createWithBulletType(battle, battle->batch.get(), 1, at);
        // The tag is the phase in which the bullet is handled, so the very next checkBullet call
        // takes it.
        bullet->setTag(battle->check.getCheckPhase());
        return bullet;
    }
    FishInfo* chainKind(int chain) {
        // No armor and a rate of 1000 make a fish that the first hit catches.
        FishInfo* kind = makeKind(0, 1000);
        kind->chain_effect = chain;
        return kind;
    }
};

TEST_F(BulletCheckTest, ANetOpensOnAFishAndCatchesOnItsNextTurnWhereItIsThen) {
    testing_support::LogCapture log;
    FishInfo* kind = makeKind();
    Fish* a = battle->addFishAt(kind, {300, 400});
    Fish* b = battle->addFishAt(kind, {700, 400});
    Bullet* bullet = flyingAt({300, 400});
    battle->checkBullet();
    EXPECT_EQ(bullet->getNetState(), Bullet::kNetOpen);
    EXPECT_EQ(log.count("showNet"), 1u);
    EXPECT_EQ(effectsPlayed("audio_hitfish.mp3"), 1u);
    EXPECT_FALSE(a->isCaught()) << "opening the net catches nothing yet";

    bullet->setPosition(700, 400);  // the net keeps moving
    // Runs one turn fewer than there are phases, so the bullet's own phase has not come round yet;
    // the call after the loop is the one that lets the net catch.
    for (int turn = 1; turn < BulletCheck::checkPhaseCount; ++turn)
        battle->checkBullet();
    EXPECT_FALSE(b->isCaught()) << "other phases leave the bullet alone";
    battle->checkBullet();
    EXPECT_TRUE(b->isCaught());
    EXPECT_FALSE(a->isCaught());
    EXPECT_EQ(bullet->getNetState(), Bullet::kNetDone);
    ASSERT_EQ(battle->scores.size(), 1u);
    EXPECT_EQ(battle->scores[0].amount, 2);
    EXPECT_TRUE(battle->scores[0].withStack);
    EXPECT_EQ(battle->scores[0].power, 1);
    // The bullet gets another turn here, and the unchanged score shows that a finished net is not
    // counted again.
    battle->checkFullRound();
    EXPECT_EQ(battle->scores.size(), 1u) << "a net catches once";
}

TEST_F(BulletCheckTest, AChainKindIsCaughtWholeByOneNetInOneCoinChange) {
    struct Case {
        int chain;
        size_t caught;
    };
    // Chain effects 3 and 4 take all three fish of the kind, wherever they swim; 1 and 0 take only
    // the fish under the net.
    const Case cases[] = {{3, 3}, {4, 3}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        // The cases share one battle, so what the last one left behind must be emptied before the
        // counts are compared.
        battle->fishes.clear();
        battle->scores.clear();
        battle->golds.clear();
        FishInfo* kind = chainKind(c.chain);
        Fish* first = battle->addFishAt(kind, {200, 400});
        battle->addFishAt(kind, {500, 650});
        Fish* other = battle->addFishAt(makeKind(), {800, 650});
        battle->addFishAt(kind, {800, 150});
        battle->addNetAt({200, 400}, 1);
        battle->checkBullet();
        EXPECT_TRUE(first->isCaught());
        EXPECT_FALSE(other->isCaught());
        // A chain of three leaves 4 - 3 = 1 fish and pays 3 times 2 = 6 in a single score entry.
        EXPECT_EQ(battle->fishes.size(), 4 - c.caught);
        ASSERT_EQ(battle->scores.size(), 1u);
        EXPECT_EQ(battle->scores[0].amount, static_cast<int>(2 * c.caught));
        EXPECT_EQ(battle->golds.size(), 1u) << "the chain's followers queue no turntable";
        battle->checkFullRound();
    }
}

// What the automatic player reads: every bullet fired and every fish caught once, a chain's
// followers and a fish hit again after its catch included, a survivor not.
TEST_F(BulletCheckTest, TheBattleCountsItsBulletsAndCatches) {
    FishInfo* chain = chainKind(3);
    Fish* first = battle->addFishAt(chain, {200, 400});
    battle->addFishAt(chain, {800, 150});
    // This one lies under the net as well, but armor 10 and rate 0 let it survive, so it must not
    // be counted.
    Fish* tough = battle->addFishAt(makeKind(/*armor*/ 10, /*rate*/ 0), {200, 420});
    battle->addNetAt({200, 400}, 1);
    battle->checkBullet();
    EXPECT_EQ(battle->check.getFishCaught(), 2);
    battle->catchFish(first, bulletOf(1));  // a caught fish hit again is not a new catch
    battle->catchFish(tough, bulletOf(1));
    EXPECT_EQ(battle->check.getFishCaught(), 2);
    EXPECT_EQ(battle->check.getBulletsFired(), 1);
    // A bullet made where a freed one lay is a new bullet.
    battle->bullets.clear();
    // Frees the old bullet so that the next one may get the same address; a count that told
    // bullets apart by address alone would miss it.
    battle->batch->removeAllChildren();
    battle->addNetAt({500, 400}, 1);
    EXPECT_EQ(battle->check.getBulletsFired(), 2);
}

TEST_F(BulletCheckTest, AnInstantCatchOfAChainKindCatchesOnlyThatFish) {
    FishInfo* kind = chainKind(3);
    // The instant catch goes before the chain effect, so the second fish of the kind stays in the
    // list.
    kind->instantkill = 1;
    battle->addFishAt(kind, {200, 400});
    battle->addFishAt(kind, {800, 400});
    battle->addNetAt({200, 400}, 1);
    battle->checkBullet();
    EXPECT_EQ(battle->fishes.size(), 1u);
}

TEST_F(BulletCheckTest, AFishCaughtByOneNetIsNotCaughtAgainInTheSamePass) {
    Fish* fish = battle->addFishAt(makeKind(), {500, 400});
    Fish* tough = battle->addFishAt(makeKind(/*armor*/ 10, /*rate*/ 0), {520, 400});
    // Both nets cover both fish and are handled in the same pass, the first one ahead of the
    // second.
    Bullet* first = battle->addNetAt({510, 400}, 1);
    Bullet* second = battle->addNetAt({510, 400}, 1);
    battle->checkBullet();
    EXPECT_TRUE(fish->isCaught());
    EXPECT_EQ(first->getCatchTotal(), 2);
    EXPECT_EQ(second->getCatchTotal(), 0);
    EXPECT_EQ(battle->scores.size(), 1u) << "an empty net credits nothing";
    // Two nets with one hit each take the armor from 10 to 8.
    EXPECT_EQ(tough->getArmor(), 8) << "each net hits a fish it covers once";
}

TEST_F(BulletCheckTest, CatchesDuringTheWalkNeitherSkipNorRepeatAFish) {
    // In list order: a chain fish, a tough fish, another of the chain's kind, a tough fish.
    for (bool chainFirst : {true, false}) {
        SCOPED_TRACE(chainFirst);
        battle->fishes.clear();
        battle->catchCalls = 0;
        FishInfo* kind = chainKind(3);
        FishInfo* toughKind = makeKind(10, 0);
        Fish* a = battle->addFishAt(kind, {500, 400});
        Fish* b = battle->addFishAt(toughKind, {510, 410});
        // Far away, this fish is reached only through the chain; close by, the net covers it too,
        // and it may then be caught before the walk gets to it.
        Fish* c =
            battle->addFishAt(kind, chainFirst ? reef::Point(900, 700) : reef::Point(505, 395));
        Fish* d = battle->addFishAt(toughKind, {490, 390});
        battle->addNetAt({500, 400}, 1);
        battle->checkBullet();
        EXPECT_TRUE(a->isCaught());
        EXPECT_TRUE(c->isCaught());
        EXPECT_EQ(b->getArmor(), 9);
        EXPECT_EQ(d->getArmor(), 9);
        // One call for each of the four fish in both layouts, though the chain removes fish from
        // the list while it is being walked.
        EXPECT_EQ(battle->catchCalls, 4);
        battle->checkFullRound();
    }
}

TEST_F(BulletCheckTest, TheHitSoundPlaysOnceWithinItsCoolDown) {
    battle->addFishAt(makeKind(10, 0), {500, 400});
    flyingAt({500, 400});
    flyingAt({500, 400});
    // Two bullets open in the same turn, and the second falls within the sound's cool-down.
    battle->checkBullet();
    EXPECT_EQ(effectsPlayed("audio_hitfish.mp3"), 1u);
    // Lets the cool-down run out; the count below is a running total, so 2 means one new sound.
    testing_support::stepFrames(15);
    battle->checkFullRound();  // the two nets catch nothing
    flyingAt({500, 400});
    battle->checkFullRound();
    EXPECT_EQ(effectsPlayed("audio_hitfish.mp3"), 2u);
}

/// A battle where a net's coins bring a fish into the live list, in the middle of the pass.
class BattleGainingAFish : public StandInBattle {
public:
    // The score update happens in the middle of checkBullet, which makes it the place to change
    // the list during a pass.
    void updateScoreUI(int amount, bool withStack, int power) override {
        StandInBattle::updateScoreUI(amount, withStack, power);
        if (arrival) {
            // The fish was not in the list when the pass began, so its collision data is brought
            // up to date before it goes in.
            arrival->updateCollisionDate();
            // Inserting at the front shifts the other fish by one, the hardest case for a walk by
            // index. Clearing arrival afterwards keeps it to a single insertion.
            fishes.insert(0, arrival);
            arrival = nullptr;
        }
    }
    Fish* arrival = nullptr;
};

TEST_F(BulletCheckTest, AFishThatJoinsTheListDuringAPassIsSeenByTheBulletsAfter) {
    // The pass files the fish it starts with; a fish that comes later is still tried, as
    // the whole list is.
    auto* gaining = reef::createAutoreleased<BattleGainingAFish>();
    scene->addChild(gaining);
    FishInfo* kind = makeKind();
    gaining->addFishAt(kind, {300, 400});
    // Built by hand and not through addFishAt, so that it swims in the battle without being in the
    // live list yet.
    Fish* late = Fish::createFish(gaining, makeKind(10, 0), false);
    late->copyPath({}, 1000);
    late->setPosition(700, 400);
    gaining->addChild(late);
    late->goFish();
    gaining->arrival = late;
    // The net must come before the flying bullet: its catch brings the late fish in, and the
    // bullet tried after it has to find that fish.
    gaining->addNetAt({300, 400}, 1);
    Bullet* flying = Bullet::createWithBulletType(gaining, gaining->batch.get(), 1, {700, 400});
    flying->setTag(gaining->check.getCheckPhase());
    gaining->checkBullet();
    // The first fish was caught and removed, so the late one is alone in the list.
    ASSERT_EQ(gaining->fishes.size(), 1u);
    EXPECT_EQ(gaining->fishes[0], late);
    EXPECT_EQ(flying->getNetState(), Bullet::kNetOpen) << "the late fish opened the net";
}

}  // namespace
