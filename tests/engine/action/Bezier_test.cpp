/*
 * Checks cubic Bezier movement at two levels: the curve's own arithmetic, then actions that carry
 * a node along it through the director's frames. Most expected positions come from one arc whose
 * halfway point is easy to work out by hand. The action tests stop halfway and again at the end,
 * so a wrong path shows up even when the end point is right.
 */
#include "reef/action/BezierBy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"

namespace {

using action_test::ActionTest;

// The order is end position, first control point, second control point, all relative to the start.
const reef::BezierConfig kArc{{300, 0}, {0, 200}, {300, 200}};

TEST(BezierConfig, PointsOfTheCurve) {
    EXPECT_EQ(kArc.pointAt(0), (reef::Point{0, 0}));
    EXPECT_EQ(kArc.pointAt(1), (reef::Point{300, 0}));
    reef::Point middle = kArc.pointAt(0.5f);  // (3/8 c1 + 3/8 c2 + 1/8 end)
    EXPECT_NEAR(middle.x, 150, 1e-3);
    EXPECT_NEAR(middle.y, 150, 1e-3);
}

TEST(BezierConfig, ReversedRunsTheSameCurveBackwards) {
    reef::BezierConfig back = kArc.reversed();
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        reef::Point forward = kArc.pointAt(1 - t);
        // The reversed curve is relative to its own start, which is the forward end, so that
        // offset is added before comparing.
        reef::Point backward = kArc.endPosition + back.pointAt(t);
        EXPECT_NEAR(forward.x, backward.x, 1e-3);
        EXPECT_NEAR(forward.y, backward.y, 1e-3);
    }
}

TEST_F(ActionTest, BezierByFollowsTheCurveFromTheStart) {
    node->setPosition(100, 100);
    node->runAction(reef::BezierBy::create(1.0f, kArc));
    // Half a second is 31 steps: one that applies progress 0 and 30 that advance. The node is then
    // at its start plus the curve's middle, 100 + 150 = 250 on both axes.
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 250, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 250, 1e-3);
    // This run also has 31 steps, one more than the remaining half needs, so the action has
    // finished.
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 400, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(ActionTest, EasedBezierIsAtTheEasedPointOfTheCurve) {
    node->setPosition(100, 100);
    node->runAction(reef::EaseSineIn::create(reef::BezierBy::create(1.0f, kArc)));
    run(0.5f);
    // Easing bends time and not the path: sineIn(0.5) is about 0.293, so the node is at the
    // curve's point for 0.293.
    reef::Point expected = reef::Point{100, 100} + kArc.pointAt(reef::easing::sineIn(0.5f));
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 400, 1e-3);
}

TEST_F(ActionTest, BezierToEndsAtItsAbsoluteEnd) {
    node->setPosition(100, 100);
    // These are absolute points; less the start (100, 100) they are exactly kArc, hence the same
    // positions as in the BezierBy test.
    node->runAction(reef::BezierTo::create(1.0f, {{400, 100}, {100, 300}, {400, 300}}));
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 250, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 250, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 400, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(ActionTest, BezierAndMoveOnOneNodeAddUp) {
    node->runAction(reef::BezierBy::create(1.0f, kArc));
    node->runAction(reef::MoveBy::create(1.0f, {0, -50}));
    run(0.5f);
    // Each action adds its own share: the arc gives (150, 150) and half the move gives (0, -25),
    // so y is 125.
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 125, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -50, 1e-3);
}

TEST_F(ActionTest, AStraightBezierPathOfSegmentsEndsAtItsLastPoint) {
    // A path the way fish swim: segments with control points a quarter and three quarters along.
    reef::RefArray<reef::FiniteTimeAction> path;
    for (reef::Point leg : {reef::Point{200, 0}, reef::Point{0, 100}, reef::Point{-100, -100}})
        path.pushBack(reef::BezierBy::create(0.5f, {leg, leg * 0.25f, leg * 0.75f}));
    node->setPosition(50, 50);
    node->runAction(reef::Sequence::create(path));
    // At 0.75 s the first leg is done and the second is half way: 50 + 200 = 250 and 50 + 50 =
    // 100. The three legs sum to (100, 0), which puts the end at (150, 50).
    run(0.75f);
    EXPECT_NEAR(node->getPositionX(), 250, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    run(0.75f);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

// Faces the direction of its last step before each move, as a swimming fish does.
class TurningBezier : public reef::BezierBy {
public:
    static TurningBezier* create(float duration, const reef::BezierConfig& config) {
        return reef::createAutoreleased<TurningBezier>(duration, config);
    }
    // Needed so that a copy keeps the turning; the copy starts with a fresh lastSeen_.
    TurningBezier* clone() const override { return create(duration_, config_); }
    void update(float progress) override {
        reef::Point step = target_->getPosition() - lastSeen_;
        // atan2 counts anticlockwise and node rotation clockwise, hence the minus: a step straight
        // up is 90 degrees and gives -90.
        target_->setRotation(-std::atan2(step.y, step.x) * 180 / 3.14159265f);
        lastSeen_ = target_->getPosition();
        BezierBy::update(progress);
    }

private:
    reef::Point lastSeen_;
};

TEST_F(ActionTest, ASubclassedBezierSteersWhileTheBaseMoves) {
    node->setPosition(100, 100);
    auto* swim = TurningBezier::create(1.0f, {{0, 300}, {0, 100}, {0, 200}});
    node->runAction(swim->clone());
    run(0.5f);
    EXPECT_NEAR(node->getRotation(), -90, 1e-3);  // heading straight up
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 250, 1e-3);
}

TEST_F(ActionTest, ReversedBezierComesBackToTheStart) {
    node->setPosition(10, 20);
    auto* out = reef::BezierBy::create(0.5f, kArc);
    // The way back starts at 0.5 s, so 0.75 s is half way back, at the arc's middle again.
    node->runAction(reef::Sequence::create(out, out->reverse()));
    run(0.75f);
    reef::Point expected = reef::Point{10, 20} + kArc.pointAt(0.5f);
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
    run(0.25f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
}

}  // namespace
