/*
 * Checks that repeated actions run the right number of rounds whatever the frame length. Many of
 * the rounds are a timed part followed by a call that raises a counter, so the count shows how
 * many rounds ended, and the node's position or angle shows that no time was lost between them.
 * Time left over at the end of a round is carried into the next one, while rounds with no length
 * need a rule of their own.
 */
#include "reef/action/Repeat.h"

#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"

namespace {

using action_test::ActionTest;
using testing_support::stepFrames;

TEST_F(ActionTest, RepeatRunsExactlyItsRounds) {
    int calls = 0;
    auto* round = reef::Sequence::create(reef::MoveBy::create(0.25f, {10, 0}),
                                         reef::CallFunc::create([&] { ++calls; }));
    auto* repeat = reef::Repeat::create(round, 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    node->runAction(repeat);
    run(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    // The end comes at 0.75 s, inside this stretch; the time after it must not begin a fourth
    // round.
    run(0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatOfAnInstantRunsAllRoundsAtOnce) {
    int calls = 0;
    node->runAction(reef::Repeat::create(reef::CallFunc::create([&] { ++calls; }), 4));
    stepFrames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatZeroTimesDoesNothing) {
    int calls = 0;
    node->runAction(reef::Repeat::create(reef::CallFunc::create([&] { ++calls; }), 0));
    stepFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatWithLongFramesStillCountsEveryRound) {
    int calls = 0;
    auto* round = reef::Sequence::create(reef::DelayTime::create(0.1f),
                                         reef::CallFunc::create([&] { ++calls; }));
    node->runAction(reef::Repeat::create(round, 5));
    stepFrames(1);
    // Rounds end at 0.1, 0.2 and 0.3 s, so one frame of 0.35 s holds three calls. The next frame
    // goes past 0.5 s and makes the two still owed.
    stepFrames(1, 0.35f);
    EXPECT_EQ(calls, 3);
    stepFrames(1, 1.0f);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, RepeatForeverNeverFinishesAndKeepsItsPace) {
    int calls = 0;
    auto* round = reef::Sequence::create(reef::RotateBy::create(0.5f, 90),
                                         reef::CallFunc::create([&] { ++calls; }));
    node->runAction(reef::RepeatForever::create(round));
    // Ten seconds of half-second rounds give 20 calls and 20 * 90 = 1800 degrees.
    stepFrames(1 + 60 * 10);
    EXPECT_EQ(calls, 20);
    EXPECT_NEAR(node->getRotation(), 1800, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeOverTheEndOfARound) {
    node->runAction(reef::RepeatForever::create(reef::MoveBy::create(0.1f, {10, 0})));
    stepFrames(1);
    stepFrames(1, 0.25f);  // two rounds and a half
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
}

TEST_F(ActionTest, RepeatForeverOfAZeroDurationActionRunsOnceAFrame) {
    int calls = 0;
    // A loop that went on until the frame's time was used up would not end here, so such an action
    // gets one round a frame.
    node->runAction(reef::RepeatForever::create(
        reef::Sequence::create(reef::CallFunc::create([&] { ++calls; }))));
    stepFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, StoppingRepeatForeverFromItsOwnCall) {
    int calls = 0;
    reef::Node* n = node;
    node->runAction(reef::RepeatForever::create(
        reef::Sequence::create(reef::DelayTime::create(0.1f), reef::CallFunc::create([&] {
                                   // Stops the action while it is being stepped, so the step has
                                   // to notice and begin no third round.
                                   if (++calls == 2)
                                       n->stopAllActions();
                               }))));
    run(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ClonedRepeatsRunTheirOwnRounds) {
    auto* repeat = reef::Repeat::create(reef::MoveBy::create(0.25f, {10, 0}), 2);
    reef::Node* other = reef::Node::create();
    scene->addChild(other);
    node->runAction(repeat);
    other->runAction(repeat->clone());
    node->runAction(reef::RepeatForever::create(reef::RotateBy::create(0.5f, 90))->clone());
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
}

}  // namespace
