/*
 * Checks how a group of fish is laid out around its leader. A kind with one registered path goes
 * into FishGroup, and the fish are compared by start position, mirroring and the delay in front of
 * their path. Followers are set apart by time in a line, by place in a column, and by both in a
 * random group.
 */
#include "Core/FishGroup.h"

#include "CoreTest.h"

namespace {

class FishGroupTest : public CoreTest {
protected:
    FishInfo* groupKind(int formation, int count) {
        FishInfo* kind = makeKind();
        kind->formation_type = formation;
        kind->spawn_num = count;
        kind->spawnLines = {{{100, 384}, {500, 300}, {900, 384}}};
        battle->addPaths(kind);
        return kind;
    }
    /// The delay in front of a follower's path, 0 without one.
    static float leadingDelay(Fish* fish) {
        // The path must not be empty. A first action of another type gives a null cast, which
        // counts as no delay.
        auto* delay = dynamic_cast<reef::DelayTime*>(fish->getPath().front());
        return delay ? delay->getDuration() : 0;
    }
};

TEST_F(FishGroupTest, ALineGroupFollowsAtItsLengthAndGap) {
    struct Case {
        bool back;
        float second;
        float third;
    };
    // Looks 64 wide at speed 3.125: two lengths take 2 s (1.6 s for smaller back-layer fish).
    const Case cases[] = {{false, 2.0f, 4.0f}, {true, 1.6f, 3.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        FishInfo* kind = groupKind(1, 3);
        kind->speed = 3.125f;
        kind->back_spawn = c.back;
        reef::RefArray<Fish> group = FishGroup::createGroup(battle, kind);
        ASSERT_EQ(group.size(), 3u);
        EXPECT_FLOAT_EQ(leadingDelay(group[0]), 0);
        EXPECT_NEAR(leadingDelay(group[1]), c.second, 1e-4);
        EXPECT_NEAR(leadingDelay(group[2]), c.third, 1e-4);
        EXPECT_EQ(group[2]->getPosition(), group[0]->getPosition());
        // The extra action is the delay, put before the same path the leader swims.
        EXPECT_EQ(group[2]->getPath().size(), group[0]->getPath().size() + 1);
    }
}

TEST_F(FishGroupTest, AChainGroupIsAColumnBelowItsLeader) {
    reef::RefArray<Fish> group = FishGroup::createGroup(battle, groupKind(2, 4));
    ASSERT_EQ(group.size(), 4u);
    const reef::Point leader = group[0]->getPosition();
    for (size_t k = 1; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The third follower starts 270 below the leader; with no delay the column moves as one.
        EXPECT_EQ(group[k]->getPosition(), leader + reef::Point(0, -90.0f * k));
        EXPECT_FLOAT_EQ(leadingDelay(group[k]), 0);
        EXPECT_EQ(group[k]->isFishFlip(), group[0]->isFishFlip());
    }
}

TEST_F(FishGroupTest, ARandomGroupSpreadsItsFollowersByTheLeadersMirroring) {
    FishInfo* kind = groupKind(0, 10);
    bool seen[2] = {false, false};
    // Mirroring is drawn at random, so groups are made until both directions have appeared; the
    // limit of 200 keeps a one-sided draw from looping forever.
    for (int tries = 0; tries < 200 && !(seen[0] && seen[1]); ++tries) {
        reef::RefArray<Fish> group = FishGroup::createGroup(battle, kind);
        ASSERT_EQ(group.size(), 10u);
        const bool mirrored = group[0]->isFishFlip();
        seen[mirrored] = true;
        const reef::Point offset = group[1]->getPosition() - group[0]->getPosition();
        EXPECT_EQ(offset, reef::Point(0, mirrored ? -40.0f : 40.0f));
        EXPECT_FLOAT_EQ(leadingDelay(group[1]), 0.4f);
        EXPECT_FLOAT_EQ(leadingDelay(group[9]), 2.6f);
        EXPECT_EQ(group[9]->getPosition(), group[0]->getPosition());
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both directions are drawn";
}

TEST_F(FishGroupTest, FollowersRunCopiesOfTheLeadersPath) {
    reef::RefArray<Fish> group = FishGroup::createGroup(battle, groupKind(2, 2));
    ASSERT_EQ(group.size(), 2u);
    // A column has no delays, so both paths hold two actions and can be compared index by index.
    ASSERT_EQ(group[0]->getPath().size(), 2u);
    for (size_t k = 0; k < 2; ++k)
        EXPECT_NE(group[0]->getPath()[k], group[1]->getPath()[k]);
}

TEST_F(FishGroupTest, NoGroupForAMissingKindAnUnknownFormationOrNoPaths) {
    EXPECT_TRUE(FishGroup::createGroup(battle, nullptr).empty());
    EXPECT_TRUE(FishGroup::createGroup(battle, groupKind(7, 3)).empty());
    // Unlike groupKind, makeKind registers no paths with the battle.
    FishInfo* pathless = makeKind();
    EXPECT_TRUE(FishGroup::createGroup(battle, pathless).empty());
    EXPECT_EQ(FishGroup::createFishRandGroup(battle, groupKind(0, 1), 1).size(), 1u);
    // A random group stops at 10 fish, however many are asked for.
    EXPECT_EQ(FishGroup::createFishRandGroup(battle, groupKind(0, 30), 30).size(), 10u);
}

}  // namespace
