#include "Core/Bullet.h"

#include <algorithm>

#include "CoreTest.h"

namespace {

using reef::Point;

class BulletTest : public CoreTest {
protected:
    // Callers get a plain pointer that they do not own; it must not be used once the net animation
    // has removed the bullet from the battle.
    Bullet* fire(const Point& from, int power = 1) {
        return Bullet::createWithBulletType(battle, battle->batch.get(), power, from);
    }
    static void expectNear(const Point& a, const Point& b) {
        EXPECT_NEAR(a.x, b.x, 0.05f);
        EXPECT_NEAR(a.y, b.y, 0.05f);
    }
    const reef::Size window{1024, 768};
};

TEST_F(BulletTest, AFlightLeavesByTheLeftTheRightOrTheTop) {
    struct Case {
        Point from, target, exit;
    };
    // The line from `from` through `target` is extended to the first edge it meets. From (100,
    // 100) towards (300, 150) the slope is 0.25, so at x = 1024 the height is 100 + 924 * 0.25 =
    // 331, still below the top.
    const Case cases[] = {
        {{512, 40}, {512, 400}, {512, 768}},    // straight up
        {{100, 100}, {200, 200}, {768, 768}},   // steep: the top
        {{100, 100}, {300, 150}, {1024, 331}},  // shallow: the right edge
        {{900, 100}, {800, 110}, {0, 190}},     // shallow to the left
        {{900, 100}, {800, 300}, {566, 768}},   // steep to the left: the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        expectNear(Bullet::exitPoint(c.from, c.target, window), c.exit);
    }
}

TEST_F(BulletTest, ABounceContinuesOnTheMirroredSlope) {
    struct Case {
        Point from, at, next;
    };
    // The slope changes sign at the hit: a climb of 0.25 to the right goes on as a climb of 0.25
    // to the left, giving 331 + 1024 * 0.25 = 587 at x = 0. A vertical flight has no slope to
    // mirror, so it heads for y = 5 on the farther side.
    const Case cases[] = {
        {{100, 100}, {768, 768}, {1024, 512}},  // off the top, down to the right edge
        {{100, 100}, {1024, 331}, {0, 587}},    // off the right edge, across to the left
        {{600, 40}, {600, 768}, {0, 5}},        // straight up in the right half
        {{300, 40}, {300, 768}, {1024, 5}},     // straight up in the left half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        expectNear(Bullet::bouncePoint(c.from, c.at, window), c.next);
    }
}

TEST_F(BulletTest, ABulletFiredStraightUpBouncesToTheFarBottomCorner) {
    Bullet* bullet = fire({600, 40});
    ASSERT_NE(bullet, nullptr);
    bullet->shootTo({600, 400}, 0);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0);
    testing_support::stepFrames(55);  // 728 points at 900 per second
    expectNear(bullet->getSegmentStart(), {600, 768});
    EXPECT_LT(bullet->getPositionX(), 600);
    EXPECT_NEAR(bullet->getRotation(), Cannon::rotationTowards({600, 768}, {0, 5}), 0.01f);
    // The bullet can pass the corner between two frames, so the smallest distance is kept. The leg
    // is about 971 points, or 1.08 s at 900 per second.
    float closest = 1e9f;
    for (int frame = 0; frame < 80; ++frame) {
        testing_support::stepFrames(1);
        closest = std::min(closest, bullet->getPosition().distance({0, 5}));
    }
    EXPECT_LT(closest, 16) << "it reaches the corner and flies on: only a fish ends it";
    EXPECT_EQ(battle->bullets.size(), 1u);
}

TEST_F(BulletTest, TheBulletAndNetFollowTheCannon) {
    battle->addCannon();
    struct Case {
        int cannonIndex;
        bool doubleMode;
        int kind;
        Point netSize;
    };
    const Case cases[] = {{0, false, 2, {130, 90}},  {1, false, 2, {130, 90}},
                          {2, false, 3, {130, 130}}, {3, false, 3, {130, 130}},
                          {6, false, 3, {130, 130}}, {0, true, 3, {130, 130}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cannonIndex);
        battle->cannon->setCannonIndex(c.cannonIndex);
        battle->doubleActive = c.doubleMode;
        Bullet* bullet = fire({500, 300});
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->getBulletKind(), c.kind);
        EXPECT_EQ(bullet->getSpeedUnits(), 900);
        EXPECT_EQ(bullet->getParent(), battle->batch.get());
        bullet->updateCollisionDate();
        const reef::Size flying = bullet->getCollisionDate().getSize();
        EXPECT_GT(flying.width, 10);
        EXPECT_LT(flying.width, 60);
        bullet->showNet();
        // The box read below is refreshed by this call, so it is repeated once the net has opened.
        bullet->updateCollisionDate();
        EXPECT_EQ(bullet->getCollisionDate().getSize().width, c.netSize.x);
        EXPECT_EQ(bullet->getCollisionDate().getSize().height, c.netSize.y);
    }
}

TEST_F(BulletTest, TheNetAnimationEndsTheBullet) {
    testing_support::LogCapture log;
    Bullet* bullet = fire({500, 300});
    ASSERT_NE(bullet, nullptr);
    bullet->shootTo({500, 600}, 0);
    bullet->showNet();
    EXPECT_EQ(bullet->getNetState(), Bullet::kNetOpen);
    testing_support::stepFrames(70);
    EXPECT_TRUE(battle->bullets.empty());
    EXPECT_EQ(battle->batch->getChildrenCount(), 0u);
    EXPECT_EQ(log.count("~Bullet"), 1u);
}

TEST_F(BulletTest, BulletsTakeTheFivePhasesInTurn) {
    std::vector<int> tags;
    for (int i = 0; i < 7; ++i)
        tags.push_back(fire({500, 300})->getTag());
    // Firing order modulo 5: the sixth bullet starts again at 0.
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
}

}  // namespace
