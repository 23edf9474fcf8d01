/*
 * Turns spawn lines drawn in screen coordinates, y counted from the top, into relative Bezier
 * segments and checks their numbers, then lets real fish swim them. Each line gives two paths next
 * to each other: the drawn one at an even index and its left-right mirror at the odd index after
 * it. The first two tests read the built segments directly. The last two register the kind with
 * the battle through addPaths and step frames, so they also cover how position, flip and rotation
 * follow from a path.
 */
#include "Core/FishPaths.h"

#include <cmath>

#include "Core/FishBezierBy.h"
#include "CoreTest.h"

namespace {

class FishPathsTest : public CoreTest {
protected:
    // The cast gives null when the action is of another class, so a caller that has not checked
    // the type first must test the result.
    const FishBezierBy* segmentOf(const FishPaths& paths, size_t path, size_t k) {
        return dynamic_cast<const FishBezierBy*>(paths.paths[path][k]);
    }
    static void expectNear(const reef::Point& a, const reef::Point& b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
};

TEST_F(FishPathsTest, ATwoPointLineIsAStraightSegment) {
    FishInfo* kind = makeKind();
    // With a single segment the whole duration falls on it, so the 3.5 comes back unchanged as
    // seconds.
    kind->speed = 3.5f;
    kind->spawnLines = {{{100, 668}, {900, 268}}};  // y from the top
    FishPaths paths = FishPaths::build(*kind, {1024, 768});
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(paths.paths[0].size(), 1u);
    const FishBezierBy* segment = segmentOf(paths, 0, 0);
    ASSERT_NE(segment, nullptr);
    EXPECT_FLOAT_EQ(segment->getDuration(), 3.5f);
    const reef::Point travel(800, 400);  // (900, 500) - (100, 100) on screen
    expectNear(segment->getConfig().endPosition, travel);
    // Control points at a quarter and three quarters of the travel, (200, 100) and (600, 300), lie
    // on the chord, which keeps the curve straight.
    expectNear(segment->getConfig().controlPoint1, travel * 0.25f);
    expectNear(segment->getConfig().controlPoint2, travel * 0.75f);
    expectNear(paths.startPoints[0], {100, 100});
}

TEST_F(FishPathsTest, EveryLineAlsoRunsMirrored) {
    FishInfo* kind = makeKind();
    kind->spawnLines = {{{100, 300}, {500, 200}, {900, 300}}, {{50, 50}, {60, 60}}};
    FishPaths paths = FishPaths::build(*kind, {1024, 768});
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths.startMirrored, (std::vector<bool>{false, true, false, true}));
    // y turns over in the 768 high window, 768 - 300 = 468. The mirror changes only x, 1024 - 100
    // = 924.
    expectNear(paths.startPoints[0], {100, 468});
    expectNear(paths.startPoints[1], {924, 468});
    expectNear(paths.startPoints[3], {974, 718});
    for (size_t k = 0; k < 2; ++k) {
        const reef::BezierConfig& drawn = segmentOf(paths, 0, k)->getConfig();
        const reef::BezierConfig& mirror = segmentOf(paths, 1, k)->getConfig();
        for (auto field : {&reef::BezierConfig::endPosition, &reef::BezierConfig::controlPoint1,
                           &reef::BezierConfig::controlPoint2}) {
            EXPECT_NEAR((mirror.*field).x, -(drawn.*field).x, 0.01f);
            EXPECT_NEAR((mirror.*field).y, (drawn.*field).y, 0.01f);
        }
    }
    // The inner control points lean on the neighbouring points.
    const reef::BezierConfig& first = segmentOf(paths, 0, 0)->getConfig();
    const reef::BezierConfig& second = segmentOf(paths, 0, 1)->getConfig();
    // The tangent at the middle point runs from the first point to the third, (900, 468) - (100,
    // 468) = (800, 0). A quarter of it, (200, 0), is taken off the segment's end (400, 100),
    // giving (200, 100). The next segment starts with the same (200, 0), so the fish passes the
    // joint without a kink.
    expectNear(first.controlPoint2, reef::Point(400, 100) - reef::Point(800, 0) * 0.25f);
    expectNear(second.controlPoint1, reef::Point(800, 0) * 0.25f);
}

TEST_F(FishPathsTest, AFishOnAMirroredPathSwimsBackAtTheSameHeightFacingItsWay) {
    FishInfo* kind = makeKind();
    kind->speed = 1;
    kind->spawnLines = {{{100, 384}, {900, 384}}};
    battle->addPaths(kind);
    const FishPaths& paths = battle->paths[kind];
    for (size_t path = 0; path < 2; ++path) {
        SCOPED_TRACE(path);
        // Created with false and given its path by hand, so the test decides which of the two
        // directions is swum.
        Fish* fish = Fish::createFish(battle, kind, false);
        fish->setPosition(paths.startPoints[path]);
        fish->setFishFlip(paths.startMirrored[path]);
        fish->setPrevPosition(paths.startPoints[path]);
        fish->copyPath(paths.paths[path]);
        battle->addChild(fish);
        fish->goFish();
        testing_support::stepFrames(30);
        const float x = fish->getPositionX();
        EXPECT_NEAR(fish->getPositionY(), 384, 0.5f);
        EXPECT_GT(path == 0 ? x - 100 : 924 - x, 300) << "half-way along its line";
        EXPECT_EQ(fish->getScaleX(), path == 0 ? 1.0f : -1.0f);
        // Facing its motion: unmirrored right turns by 0; mirrored left turns by 180 - 180.
        EXPECT_NEAR(std::remainder(fish->getRotation(), 360.0f), 0, 0.5f);
    }
}

TEST_F(FishPathsTest, FishTurnAlongTheirPath) {
    FishInfo* kind = makeKind();
    kind->speed = 1;
    kind->spawnLines = {{{100, 668}, {500, 268}}};  // up and to the right on screen
    battle->addPaths(kind);
    // Created with true the fish has its path already, and it may be either direction, so the
    // check below asks the fish whether it is flipped.
    Fish* fish = Fish::createFish(battle, kind, true);
    battle->addChild(fish);
    fish->goFish();
    testing_support::stepFrames(20);
    // Up-right turns by -45; its mirror (up-left, drawn flipped) by 180 - 135.
    EXPECT_NEAR(fish->getRotation(), fish->isFishFlip() ? 45 : -45, 0.5f);
}

}  // namespace
