/*
 * Checks that the grid, which narrows the fish a probe must be tested against, never changes the
 * outcome. Random frames are answered twice, once by testing all the fish and once through the
 * grid's candidates, and both hit lists must match. A second test pins down positions that no grid
 * cell can hold. The grid works on pointers to the records, so these must stay in place from
 * rebuild to the last query.
 */
#include "Core/FishGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "Core/CollisionDate.h"
#include "TurnedBox.h"

namespace {

/// Random battle frames: fish anywhere on and around a 1024 x 768 stage (some far off it,
/// some huge), flying bullets and open nets.
class RandomFrames {
public:
    // A fixed seed repeats the same frames for a given build. Another standard library or compiler
    // may draw others, which is harmless because both answers are compared on the same frame.
    explicit RandomFrames(unsigned seed) : random(seed) {}

    CollisionDate fish() {
        const bool offStage = chance(0.1);
        reef::Point at = offStage ? reef::Point(uniform(-3000, 4000), uniform(-3000, 4000))
                                  : reef::Point(uniform(-200, 1224), uniform(-200, 968));
        reef::Size size = chance(0.05) ? reef::Size(uniform(300, 900), uniform(100, 600))
                                       : reef::Size(uniform(20, 260), uniform(10, 200));
        return turnedBox(at, size, uniform(0, 360));
    }
    CollisionDate probe() {
        reef::Point at(uniform(-100, 1124), uniform(-100, 868));
        // Half the probes are bullet-sized, the rest take one of the two net sizes.
        if (chance(0.5))
            return turnedBox(at, {uniform(10, 40), uniform(20, 60)}, uniform(0, 360));
        return turnedBox(at, chance(0.5) ? reef::Size(130, 90) : reef::Size(130, 130),
                         uniform(0, 360));
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    float uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    }

private:
    std::mt19937 random;
};

/// The fish of `records` that are live and that `probe` overlaps, by testing every fish
/// (first: only the first one) or only the grid's candidates.
std::vector<uint32_t> overlapped(const std::vector<CollisionDate>& records,
                                 const std::vector<char>& live, const CollisionDate& probe,
                                 const std::vector<uint32_t>* candidates, bool first) {
    // Indices run upwards here and in the sorted candidates, so hits from both compare directly.
    // With `first` set the order decides the result: unsorted candidates could stop at a different
    // fish.
    std::vector<uint32_t> all(records.size());
    for (uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    std::vector<uint32_t> hits;
    for (uint32_t i : candidates ? *candidates : all) {
        if (!live[i] || !probe.intersectsCollisionDate(records[i]))
            continue;
        hits.push_back(i);
        if (first)
            break;
    }
    return hits;
}

TEST(FishGridTest, AnswersAsTestingEveryFishOnThousandsOfRandomFrames) {
    RandomFrames frames(20260101);
    FishGrid grid;
    std::vector<uint32_t> candidates;
    size_t hitsSeen = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // The cast gives 0 to 119 fish, so empty frames are tried too.
        std::vector<CollisionDate> records(static_cast<size_t>(frames.uniform(0, 120)));
        for (CollisionDate& record : records)
            record = frames.fish();
        std::vector<const CollisionDate*> pointers;
        for (const CollisionDate& record : records)
            pointers.push_back(&record);
        grid.rebuild(pointers);
        // The grid is built once per frame and is not told of caught fish. Candidates may
        // therefore still name them, and this list filters them out.
        std::vector<char> live(records.size(), 1);
        for (int shot = 0; shot < 20; ++shot) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " shot " << shot);
            const CollisionDate probe = frames.probe();
            grid.candidates(probe, candidates);
            ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
            ASSERT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end())
                << "each fish is tried once";
            // Drawn apart from the probe's shape: it only decides whether all hits count or just
            // the first, so a net-sized box may also act as a bullet.
            const bool net = frames.chance(0.5);
            const std::vector<uint32_t> expected = overlapped(records, live, probe, nullptr, !net);
            ASSERT_EQ(overlapped(records, live, probe, &candidates, !net), expected);
            hitsSeen += expected.size();
            // A net catches some of what it covers: they leave the list for later shots.
            if (net)
                for (uint32_t i : expected)
                    if (frames.chance(0.6))
                        live[i] = 0;
        }
    }
    EXPECT_GT(hitsSeen, 10000u) << "the frames must hit often enough to compare anything";
}

TEST(FishGridTest, RecordsOffEveryStageOrNotFiniteAreTriedByEveryProbe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 5e9 is finite but beyond a 32-bit integer, and must be treated like the NaN and infinite
    // records.
    std::vector<CollisionDate> records = {
        turnedBox({100, 100}, {60, 30}, 0),  turnedBox({nan, 100}, {60, 30}, 0),
        turnedBox({5e9f, 100}, {60, 30}, 0), turnedBox({900, 700}, {60, 30}, 0),
        turnedBox({500, 400}, {inf, 30}, 0),
    };
    std::vector<const CollisionDate*> pointers;
    for (const CollisionDate& record : records)
        pointers.push_back(&record);
    FishGrid grid;
    grid.rebuild(pointers);
    std::vector<uint32_t> candidates;
    grid.candidates(turnedBox({100, 100}, {20, 20}, 0), candidates);
    // Record 0 is the real neighbour; 1, 2 and 4 have no usable place and come with every probe.
    // Only 3, far away at (900, 700), is left out.
    EXPECT_EQ(candidates, (std::vector<uint32_t>{0, 1, 2, 4}));
    grid.candidates(turnedBox({nan, nan}, {20, 20}, 0), candidates);
    EXPECT_EQ(candidates, (std::vector<uint32_t>{0, 1, 2, 3, 4})) << "a lost probe tries all";
    // The vector still holds five entries, so this also shows that old results are replaced, not
    // added to.
    grid.rebuild({});
    grid.candidates(turnedBox({100, 100}, {20, 20}, 0), candidates);
    EXPECT_TRUE(candidates.empty());
}

}  // namespace
