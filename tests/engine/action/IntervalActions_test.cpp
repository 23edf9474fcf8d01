/*
 * Runs timed actions on a node and compares its position, scale, rotation, colour, opacity or
 * visibility with worked values part-way and at the end. The first frame after runAction() starts
 * an action at time zero and the frames after it add time, so exact frame counts are written as
 * one plus the frames wanted. At the default step sixty frames make a second. Moves are added to
 * the node's present position, which is what lets several of them share one node.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"

namespace {

using action_test::ActionTest;
using testing_support::stepFrames;

TEST_F(ActionTest, MoveToEndsAtThePositionAfterItsDurationExactly) {
    node->setPosition(10, 20);
    node->runAction(reef::MoveTo::create(1.0f, {110, -80}));
    stepFrames(action_test::framesFor(1.0f) - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // one frame short of the end
    stepFrames(1);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -80, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveIsLinearInTime) {
    node->runAction(reef::MoveBy::create(1.0f, {60, 0}));
    stepFrames(1 + 15);  // a quarter of a second after the first step
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
}

TEST_F(ActionTest, ConcurrentMovesAddUp) {
    node->runAction(reef::MoveBy::create(1.0f, {100, 0}));
    node->runAction(reef::MoveBy::create(0.5f, {0, 50}));
    // Its distance is worked out at the start and added like the others; a move that wrote
    // absolute positions would pull the node back to the origin.
    node->runAction(reef::MoveTo::create(1.0f, {0, 0}));  // from (0, 0) to (0, 0): no change
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionTest, AMoveCarriesAPositionSetMidWay) {
    node->runAction(reef::MoveBy::create(1.0f, {100, 0}));
    run(0.5f);
    // Only y changes here. The second half must add its remaining 50 to x and leave y at 30, not
    // return to a path fixed at the start.
    node->setPosition(node->getPositionX(), 30);  // a drag, say
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

TEST_F(ActionTest, ScaleToAndScaleByReachTheirScales) {
    node->setScale(2);
    node->runAction(reef::ScaleTo::create(0.4f, 0.5f, 3));
    run(0.4f);
    EXPECT_NEAR(node->getScaleX(), 0.5f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 3, 1e-5);
    // ScaleBy multiplies the scale it finds: 0.5 * 4 = 2 for x and 3 * 4 = 12 for y.
    node->runAction(reef::ScaleBy::create(0.2f, 4));
    run(0.2f);
    EXPECT_NEAR(node->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 12, 1e-5);
}

// The midway angle tells which way round the node went, since both ways end at the same place. For
// -90 to 90 the two ways are equally long, and the case fixes the one through 0.
struct TurnCase {
    float from;
    float to;
    float midway;  // the rotation half-way through
};

class RotateToTurns : public ActionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToTurns, TheShortestWayAndEndsAtTheAngle) {
    const TurnCase& c = GetParam();
    node->setRotation(c.from);
    node->runAction(reef::RotateTo::create(1.0f, c.to));
    run(0.5f);
    // Compared modulo 360, because the way from 350 to 10 may be counted through 360 or 0. The end
    // is compared as it stands, so 370 in place of 10 would fail.
    EXPECT_NEAR(std::remainder(node->getRotation() - c.midway, 360.0f), 0, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), c.to, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(RotateTo, RotateToTurns,
                         ::testing::Values(TurnCase{0, 90, 45}, TurnCase{350, 10, 0},
                                           TurnCase{10, 350, 0}, TurnCase{-90, 90, 0},
                                           TurnCase{720, 45, 22.5f}, TurnCase{30, -60, -15}));

TEST_F(ActionTest, RotateByTurnsFullCircles) {
    node->setRotation(10);
    node->runAction(reef::RotateBy::create(1.0f, 720));
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), 730, 1e-3);
}

// Passes its opacity to its children, the way number sprites do.
class OpacityGroup : public reef::Node {
public:
    static OpacityGroup* create() { return reef::createAutoreleased<OpacityGroup>(); }
    void setOpacity(uint8_t opacity) override {
        Node::setOpacity(opacity);
        for (Node* child : getChildren())
            child->setOpacity(opacity);
    }
};

TEST_F(ActionTest, FadesGoThroughSetOpacity) {
    OpacityGroup* group = OpacityGroup::create();
    reef::Node* digit = reef::Node::create();
    group->addChild(digit);
    scene->addChild(group);
    group->runAction(reef::FadeOut::create(0.3f));
    run(0.15f);
    // Half of 255 is 127.5, so either rounding passes. The digit has no action of its own and
    // changes only if the fade calls the overridden setter.
    EXPECT_NEAR(digit->getOpacity(), 128, 1);
    run(0.15f);
    EXPECT_EQ(group->getOpacity(), 0);
    EXPECT_EQ(digit->getOpacity(), 0);
    group->runAction(reef::FadeTo::create(0.2f, 100));
    run(0.2f);
    EXPECT_EQ(digit->getOpacity(), 100);
    group->runAction(reef::FadeIn::create(0.2f));
    run(0.2f);
    EXPECT_EQ(digit->getOpacity(), 255);
}

TEST_F(ActionTest, EasedOvershootKeepsOpacityInRange) {
    node->setOpacity(250);
    // The ease goes beyond its target before it settles, and 250 is so near the top that the
    // overshoot passes 255. Without a clamp, 256 would wrap to 0 in a uint8_t, which the lower
    // bound in the loop catches.
    node->runAction(reef::EaseBackOut::create(reef::FadeTo::create(1.0f, 255)));
    for (int i = 0; i < action_test::framesFor(1.0f); ++i) {
        stepFrames(1);
        EXPECT_GE(node->getOpacity(), 250);
    }
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, TintsReachTheirColoursAndClamp) {
    node->setColor({200, 100, 0});
    node->runAction(reef::TintTo::create(0.5f, {0, 100, 250}));
    run(0.5f);
    EXPECT_EQ(node->getColor(), (reef::Color3B{0, 100, 250}));
    // From {0, 100, 250}: 0 + 100 = 100, 100 - 50 = 50, and 250 + 100 = 350 is held at 255.
    node->runAction(reef::TintBy::create(0.5f, 100, -50, 100));
    run(0.5f);
    EXPECT_EQ(node->getColor(), (reef::Color3B{100, 50, 255}));
}

TEST_F(ActionTest, BlinkTogglesAndGivesBackTheVisibility) {
    node->runAction(reef::Blink::create(1.0f, 2));
    stepFrames(1 + 6);  // 0.1 s: first half of the first blink
    EXPECT_FALSE(node->isVisible());
    stepFrames(12);  // 0.3 s: its second half
    EXPECT_TRUE(node->isVisible());
    stepFrames(12);  // 0.5 s: the second blink begins
    EXPECT_FALSE(node->isVisible());
    // Stopped while hidden, so it is the stopping itself that must show the node again.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, DelayTimeTakesItsDurationAndChangesNothing) {
    node->setPosition(5, 5);
    node->runAction(reef::DelayTime::create(0.5f));
    stepFrames(action_test::framesFor(0.5f) - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), (reef::Point{5, 5}));
}

TEST_F(ActionTest, EveryStepAtFiftyFramesASecondEndsOnTime) {
    // 1/50 s is a float a hair short, so fifty of them fall short of a second.
    node->runAction(reef::MoveBy::create(1.0f, {100, 0}));
    // The starting frame adds no time, so the end test has to allow for rounding in the fifty that
    // follow, or the move would need one more frame.
    stepFrames(1 + 50, 1.0f / 50);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, StoppingMidWayLeavesTheNodeWhereItIs) {
    auto* move = reef::MoveBy::create(1.0f, {100, 0});
    node->runAction(move);
    run(0.5f);
    node->stopAction(move);
    float stoppedAt = node->getPositionX();
    run(1.0f);
    EXPECT_NEAR(stoppedAt, 50, 1e-3);
    EXPECT_EQ(node->getPositionX(), stoppedAt);
}

TEST_F(ActionTest, StopByTagFindsTheTaggedAction) {
    auto* spin = reef::RotateBy::create(1.0f, 360);
    spin->setTag(7);
    node->runAction(spin);
    node->runAction(reef::MoveBy::create(1.0f, {100, 0}));
    EXPECT_EQ(node->getActionByTag(7), spin);
    run(0.25f);
    node->stopActionByTag(7);
    run(0.75f);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, ACloneRunsApartFromItsOriginal) {
    auto* move = reef::MoveBy::create(1.0f, {100, 0});
    reef::Node* other = reef::Node::create();
    other->setPosition(0, 500);
    scene->addChild(other);
    node->runAction(move);
    run(0.5f);
    // Cloned from a move already half done, yet it starts at zero elapsed time and from the other
    // node's own position, so it trails by half a second.
    other->runAction(move->clone());
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 500, 1e-3);
    run(0.5f);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, ReversedMovesComeBack) {
    node->setPosition(10, 10);
    auto* out = reef::MoveBy::create(0.5f, {40, -20});
    node->runAction(reef::Sequence::create(out, out->reverse()));
    run(1.0f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    // A MoveTo is given a target and no distance, so there is nothing to negate and reverse()
    // gives null.
    EXPECT_EQ(reef::MoveTo::create(1.0f, {})->reverse(), nullptr);
}

}  // namespace
