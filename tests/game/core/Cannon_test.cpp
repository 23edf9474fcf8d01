/*
 * Checks aiming, the queue of taps, what a shot costs and how many bullets it yields, and the
 * choice of cannon by coins. A tap goes in through rotationAndFire, frames are stepped, and the
 * outcome is read from the battle's bullets and scores, the profile's coins and the sounds played.
 * Sound counts add up over a whole test, so later expectations include earlier plays.
 */
#include "Core/Cannon.h"

#include <cmath>

#include "CoreTest.h"

namespace {

class CannonTest : public CoreTest {
protected:
    // Plenty of coins and index 0, where the power is 1, give each test the same start; tests
    // about cost set their own coins afterwards.
    void SetUp() override {
        CoreTest::SetUp();
        setCoins(100000);
        cannon = battle->addCannon();
        cannon->setCannonIndex(0);
        cannon->updateCcb();
    }
    reef::Point pivot() const { return cannon->getCannonBody()->getPosition(); }
    size_t bulletCount() const { return battle->bullets.size(); }

    Cannon* cannon = nullptr;
};

TEST_F(CannonTest, TheLookHasABodyWithABarrelAndTheMuzzleAboveIt) {
    ASSERT_NE(cannon->getCannonBody(), nullptr);
    ASSERT_NE(cannon->getCannonBarrel(), nullptr);
    ASSERT_NE(cannon->getCannonTimeline(), nullptr);
    EXPECT_GE(cannon->getCannonTimeline()->getSequenceId("i"), 0);
    // The cast drops the fraction, so the muzzle sits a whole number of points above the pivot: a
    // body 150 high would give 37, not 37.5.
    const int reach = static_cast<int>(cannon->getCannonBody()->getContentSize().height * 0.25f);
    EXPECT_GT(reach, 0);
    EXPECT_EQ(cannon->getCannonHolePos(), pivot() + reef::Point(0, static_cast<float>(reach)));
}

TEST_F(CannonTest, AimingGivesDegreesFromStraightUp) {
    const reef::Point at = pivot();
    EXPECT_FLOAT_EQ(Cannon::rotationTowards(at, at + reef::Point(0, 300)), 0);
    EXPECT_FLOAT_EQ(Cannon::rotationTowards(at, at + reef::Point(300, 0)), 90);
    EXPECT_FLOAT_EQ(Cannon::rotationTowards(at, at + reef::Point(-300, 300)), -45);
    cannon->rotationAndFire(at + reef::Point(300, 0));
    // The target angle is set at once, while the barrel needs frames to turn there.
    EXPECT_FLOAT_EQ(cannon->getTargetRotation(), 90);
    testing_support::stepFrames(12);
    EXPECT_NEAR(cannon->getCannonBarrel()->getRotation(), 90, 0.01f);
}

TEST_F(CannonTest, FiveQuickTapsQueueFourShotsAndLeaveOnePerPace) {
    // Each tap aims one point further right, so the x of a queue entry tells which tap it came
    // from.
    const reef::Point up = pivot() + reef::Point(0, 400);
    for (int tap = 0; tap < 5; ++tap)
        cannon->rotationAndFire(up + reef::Point(static_cast<float>(tap), 0));
    // The first tap is taken straight away and never waits. Taps two to four fill three places,
    // the fourth tap is entered again, and the fifth finds no room, which makes 1 + 4 = 5 shots.
    ASSERT_EQ(cannon->getTargetQueue().size(), 4u);
    EXPECT_EQ(cannon->getTargetQueue()[0].x, up.x + 1);
    EXPECT_EQ(cannon->getTargetQueue()[1].x, up.x + 2);
    EXPECT_EQ(cannon->getTargetQueue()[2].x, up.x + 3);
    EXPECT_EQ(cannon->getTargetQueue()[3].x, up.x + 3) << "the fourth tap is fired twice";
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 90; ++frame) {
        // Bullets bounce instead of leaving the stage, so with no fish to hit a larger count means
        // a shot in this frame.
        const size_t before = bulletCount();
        testing_support::stepFrames(1);
        if (bulletCount() > before)
            shotFrames.push_back(frame);
    }
    ASSERT_EQ(shotFrames.size(), 5u) << "the fifth tap was dropped";
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_GE(shotFrames[i] - shotFrames[i - 1], 8) << "one shot per 0.15 s";
    EXPECT_FALSE(cannon->isBusy());
    // With shots at about 0, 0.15, 0.30, 0.45 and 0.60 s, the second and fourth fall inside the
    // 0.2 s and stay silent.
    EXPECT_EQ(effectsPlayed("audio_fire.mp3"), 3u) << "the fire sound cools for 0.2 s";
}

TEST_F(CannonTest, SkillsMultiplyTheBulletsAndTheShotPaysOnce) {
    struct Case {
        bool rapid;
        bool fan;
        int coins;
        int index;  // power 1, or 5 at index 2
        size_t bullets;
    };
    // Rapid gives 3 bullets, the fan 5, both 15, but no more than the coins can pay for. With 11
    // coins at power 5 only 11 / 5 = 2 of the 15 leave, one score entry of -10 is made and 1 coin
    // remains.
    const Case cases[] = {
        {true, true, 1000, 0, 15}, {true, false, 1000, 0, 3}, {false, true, 1000, 0, 5},
        {true, false, 2, 0, 2},    {true, true, 11, 2, 2},    {false, false, 1000, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullets);
        battle->rapidActive = c.rapid;
        battle->violentActive = c.fan;
        cannon->setCannonIndex(c.index);
        setCoins(c.coins);
        // The counts below are totals, so the last case's bullets and scores must go first.
        battle->bullets.clear();
        battle->scores.clear();
        cannon->rotationAndFire(pivot() + reef::Point(100, 300));
        testing_support::stepFrames(30);
        const int power = cannon->getPower();
        EXPECT_EQ(bulletCount(), c.bullets);
        ASSERT_EQ(battle->scores.size(), 1u);
        EXPECT_EQ(battle->scores[0].amount, -static_cast<int>(c.bullets) * power);
        EXPECT_FALSE(battle->scores[0].withStack);
        EXPECT_EQ(profile()->getScore(), c.coins - static_cast<int>(c.bullets) * power);
        for (Bullet* bullet : battle->bullets)
            EXPECT_EQ(bullet->getBulletPower(), power);
    }
}

TEST_F(CannonTest, FanAimsSpreadAroundTheFirstAtTheSameDistance) {
    battle->violentActive = true;
    const reef::Point aim = pivot() + reef::Point(0, 400);
    cannon->rotationAndFire(aim);
    testing_support::stepFrames(6);
    ASSERT_EQ(bulletCount(), 5u);
    // Each aim lies 400 from the pivot, turned 0.35 rad apart; bullets head there from the muzzle.
    const double spread[] = {0, 0.35, -0.35, 0.7, -0.7};
    for (size_t v = 0; v < 5; ++v) {
        SCOPED_TRACE(v);
        // The negated cosine makes a positive spread turn right: 0.35 puts the target about 137
        // right of the pivot and 376 above it. Keep 1.57 as it is, since pi / 2 differs by about
        // 0.046 degrees, nearly the whole tolerance.
        const double a = 1.57 + spread[v];
        const reef::Point target =
            v == 0 ? aim
                   : pivot() + reef::Point(static_cast<float>(-400 * std::cos(a)),
                                           static_cast<float>(400 * std::sin(a)));
        EXPECT_NEAR(battle->bullets[v]->getRotation(),
                    Cannon::rotationTowards(cannon->getCannonHolePos(), target), 0.05f);
    }
    EXPECT_GT(battle->bullets[3]->getRotation(), battle->bullets[1]->getRotation());
    EXPECT_LT(battle->bullets[4]->getRotation(), battle->bullets[2]->getRotation());
}

TEST_F(CannonTest, WithoutCoinsTheCannonClicksUnlessItsSoundIsCooling) {
    setCoins(0);
    cannon->rotationAndFire(pivot() + reef::Point(0, 300));
    testing_support::stepFrames(20);
    EXPECT_EQ(effectsPlayed("audio_nobullet.mp3"), 1u);
    EXPECT_EQ(bulletCount(), 0u);
    EXPECT_TRUE(battle->scores.empty()) << "an empty click pays nothing";

    // One coin: the first shot fires and cools the sound; the queued second finds no coins.
    testing_support::stepFrames(20);
    setCoins(1);
    cannon->rotationAndFire(pivot() + reef::Point(0, 300));
    cannon->rotationAndFire(pivot() + reef::Point(0, 300));
    testing_support::stepFrames(30);
    EXPECT_EQ(bulletCount(), 1u);
    EXPECT_EQ(effectsPlayed("audio_fire.mp3"), 1u);
    // Still the one click from the start of the test: the queued shot comes 0.15 s after the fired
    // one, while the 0.2 s set by the fire sound is still running.
    EXPECT_EQ(effectsPlayed("audio_nobullet.mp3"), 1u);
}

TEST_F(CannonTest, PowerFollowsTheCoinsAndTheButtonsWrap) {
    unlockUpTo(3);  // powers 1, 2, 5, 10
    struct Case {
        int coins;
        int autoIndex;
        int addIndex;
    };
    // Automatic choice is the careful one: 1000 coins just allow power 10, 999 drop to power 5,
    // and 50 fall to index 0. addScoreIndex takes the strongest unlocked cannon whose power the
    // coins cover, jumping from 0 to 3 at 50 coins and to index 2 at 5.
    const Case cases[] = {{1000, 3, 3}, {999, 2, 3}, {50, 0, 3}, {5, 0, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        cannon->autoSelectScoreIndex();
        EXPECT_EQ(cannon->getCannonIndex(), c.autoIndex);
        EXPECT_EQ(cannon->getPower(), profile()->getCannonInfos()[c.autoIndex].multiply_power);
        cannon->addScoreIndex();
        EXPECT_EQ(cannon->getCannonIndex(), c.addIndex);
    }
    const int n = static_cast<int>(profile()->getCannonInfos().size());
    // Stepping by the buttons wraps over the whole table, not just the cannons unlocked above.
    cannon->setCannonIndex(n - 1);
    EXPECT_TRUE(cannon->incCannonScore());
    EXPECT_EQ(cannon->getCannonIndex(), 0);
    EXPECT_FALSE(cannon->decCannonScore());
    EXPECT_EQ(cannon->getCannonIndex(), n - 1);
    EXPECT_EQ(cannon->getPower(), profile()->getCannonInfos()[n - 1].multiply_power);
}

TEST_F(CannonTest, DoubleModeShowsTheDoubleCannon) {
    reef::Node* normal = cannon->getCannonRoot();
    battle->doubleActive = true;
    cannon->updateCcb();
    EXPECT_NE(cannon->getCannonRoot(), normal);
    // The old root is read after the swap, so this relies on the node being detached yet still
    // alive.
    EXPECT_EQ(normal->getParent(), nullptr);
    ASSERT_NE(cannon->getCannonBarrel(), nullptr);
    EXPECT_GE(cannon->getCannonTimeline()->getSequenceId("xiyin"), 0);
    EXPECT_EQ(effectsPlayed("audio_turndouble.mp3"), 1u);
}

}  // namespace
