/*
 * Follows the sparks shown on a fish when a bullet hits it, and their reuse through the battle's
 * pool. A hit takes an idle spark, or reads one from its file when none is idle, and puts it under
 * the fish's hit holder. A spark that plays to its end, or whose fish ends its path, goes back to
 * the pool, while one destroyed with its fish is lost. The tests count the holder's children and
 * the idle sparks, and rely on a spark lasting more than 14 and at most 20 frames.
 */
#include "Core/HitSparkPool.h"

#include "Core/Fish.h"
#include "CoreTest.h"

namespace {

constexpr int kHitHolderTag = 2;

class HitSparkPoolTest : public CoreTest {
protected:
    /// A fish that survives every hit, held by the test.
    Fish* armoredFish(const reef::Point& at) {
        Fish* fish = battle->addFishAt(makeKind(/*armor*/ 1000), at);
        held.push_back(reef::RefPtr<Fish>::retain(fish));
        return fish;
    }
    static reef::Node* hitHolder(Fish* fish) {
        return fish->getFishRoot()->getChildByTag(kHitHolderTag);
    }
    /// The picture of the newest spark on `fish`.
    static reef::Node* newestSpark(Fish* fish) {
        // New sparks are added at the end of the holder. The scale and opacity that the animation
        // changes belong to the spark's first child, not to the spark itself.
        return hitHolder(fish)->getChildren().back()->getChildren().front();
    }
    // A return of 0 confirms that the fish survived, as a catch would end its sparks too.
    void hit(Fish* fish) { EXPECT_EQ(fish->attackFish(bulletOf(1)), 0); }

    std::vector<reef::RefPtr<Fish>> held;
};

TEST_F(HitSparkPoolTest, ASparkThatEndsLeavesItsFishAndComesBackFromTheStart) {
    Fish* fish = armoredFish({500, 400});
    hit(fish);
    ASSERT_EQ(hitHolder(fish)->getChildrenCount(), 1u);
    reef::Node* first = hitHolder(fish)->getChildren().front();
    testing_support::stepFrames(10);
    EXPECT_GT(newestSpark(fish)->getScaleX(), 0.4f) << "the spark grows as it plays";
    testing_support::stepFrames(10);
    EXPECT_EQ(hitHolder(fish)->getChildrenCount(), 0u);
    EXPECT_EQ(battle->hitSparks.idleCount(), 1u);

    hit(fish);
    ASSERT_EQ(hitHolder(fish)->getChildrenCount(), 1u);
    EXPECT_EQ(hitHolder(fish)->getChildren().front(), first) << "the finished spark is shown again";
    EXPECT_EQ(battle->hitSparks.idleCount(), 0u);
    // A reused spark must be back at its first frame. Left as it ended, it would show the last
    // scale and opacity.
    EXPECT_FLOAT_EQ(newestSpark(fish)->getScaleX(), 0.4f);
    EXPECT_EQ(newestSpark(fish)->getOpacity(), 255);
    testing_support::stepFrames(20);
    EXPECT_EQ(hitHolder(fish)->getChildrenCount(), 0u) << "and ends again";
}

TEST_F(HitSparkPoolTest, AKeptSparkPlaysFrameForFrameAsAFreshlyReadOne) {
    Fish* again = armoredFish({300, 400});
    Fish* fresh = armoredFish({700, 400});
    hit(again);
    testing_support::stepFrames(20);
    ASSERT_EQ(battle->hitSparks.idleCount(), 1u);
    // The order of these two hits matters: the first one empties the pool, which forces the second
    // to read the file.
    hit(again);  // takes the kept spark
    hit(fresh);  // the pool is empty: reads the file
    reef::Node* kept = newestSpark(again);
    reef::Node* read = newestSpark(fresh);
    // Compares before it steps, so the starting state counts as well. Both pointers stay valid
    // after the sparks end, because the pool keeps them.
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(kept->getScaleX(), read->getScaleX());
        EXPECT_FLOAT_EQ(kept->getScaleY(), read->getScaleY());
        EXPECT_EQ(kept->getOpacity(), read->getOpacity());
        EXPECT_EQ(hitHolder(again)->getChildrenCount(), hitHolder(fresh)->getChildrenCount());
        testing_support::stepFrames(1);
    }
    EXPECT_EQ(hitHolder(again)->getChildrenCount(), 0u);
    EXPECT_EQ(battle->hitSparks.idleCount(), 2u);
}

TEST_F(HitSparkPoolTest, TheOldestSparkLeavesFirst) {
    Fish* fish = armoredFish({500, 400});
    hit(fish);
    testing_support::stepFrames(6);
    hit(fish);
    ASSERT_EQ(hitHolder(fish)->getChildrenCount(), 2u);
    reef::Node* younger = hitHolder(fish)->getChildren().back();
    // The first spark has now played 6 + 14 = 20 frames and is gone, the second only 14.
    testing_support::stepFrames(14);
    ASSERT_EQ(hitHolder(fish)->getChildrenCount(), 1u);
    EXPECT_EQ(hitHolder(fish)->getChildren().front(), younger);
    testing_support::stepFrames(6);
    EXPECT_EQ(hitHolder(fish)->getChildrenCount(), 0u);
    EXPECT_EQ(battle->hitSparks.idleCount(), 2u);
}

TEST_F(HitSparkPoolTest, SparksOfAFishThatLeavesGoWithIt) {
    // Not held by the test, unlike the fish of armoredFish, so that removal really destroys it.
    Fish* fish = battle->addFishAt(makeKind(/*armor*/ 1000), {500, 400});
    auto watch = reef::WeakRef<Fish>(fish);
    hit(fish);
    battle->removeFish(fish);
    fish->removeFromParentAndCleanup(true);
    // Gives references that are released at the end of a frame the time to go.
    testing_support::stepFrames(30);
    EXPECT_FALSE(watch);
    EXPECT_EQ(battle->hitSparks.idleCount(), 0u) << "a spark cut short is not kept";
}

TEST_F(HitSparkPoolTest, SparksStillPlayingWhenTheirFishLeavesTheBattleAreKept) {
    Fish* leaving = armoredFish({300, 400});
    hit(leaving);
    hit(leaving);
    testing_support::stepFrames(5);
    // Called directly in place of waiting for a path to end. It hands the sparks back before the
    // fish goes, which plain removal does not.
    leaving->fishStopCBK();  // the path ends with both sparks mid-play
    EXPECT_EQ(hitHolder(leaving)->getChildrenCount(), 0u);
    EXPECT_EQ(battle->hitSparks.idleCount(), 2u);

    Fish* next = armoredFish({700, 400});
    hit(next);
    EXPECT_EQ(battle->hitSparks.idleCount(), 1u);
    EXPECT_FLOAT_EQ(newestSpark(next)->getScaleX(), 0.4f) << "a kept spark starts afresh";
    EXPECT_EQ(newestSpark(next)->getOpacity(), 255);
    testing_support::stepFrames(20);
    EXPECT_EQ(hitHolder(next)->getChildrenCount(), 0u);
    EXPECT_EQ(battle->hitSparks.idleCount(), 2u);
}

}  // namespace
