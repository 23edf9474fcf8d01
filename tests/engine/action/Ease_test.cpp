/*
 * Checks that an ease wrapped round a move bends its progress by the right curve, and that
 * reversing and cloning keep the pair consistent. The moves cover 100 units, so a node's x is
 * simply 100 times the eased progress. Expected values come from the engine's curve functions or
 * from short sums; the curves themselves are tested in the easing tests.
 */
#include "reef/action/Ease.h"

#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"

namespace {

using action_test::ActionTest;
using reef::EaseKind;

TEST_F(ActionTest, EaseSineInSlowsTheStartOfAMove) {
    node->runAction(reef::EaseSineIn::create(reef::MoveTo::create(1.0f, {100, 0})));
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100 * reef::easing::sineIn(0.5f), 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // The second run has one step to spare, so the finished action has already been removed.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NamedEasesUseTheirCurveAndParameter) {
    struct Case {
        reef::ActionEase* action;
        EaseKind kind;
        float parameter;
    };
    // Builds a new move per call, because each ease needs an inner action of its own.
    auto move = [] { return reef::MoveBy::create(1.0f, {100, 0}); };
    // Parameter 0 means that the curve uses its usual value.
    Case cases[] = {
        {reef::EaseIn::create(move(), 3), EaseKind::PowerIn, 3},
        {reef::EaseInOut::create(move(), 2), EaseKind::PowerInOut, 2},
        {reef::EaseExponentialOut::create(move()), EaseKind::ExponentialOut, 0},
        {reef::EaseBackInOut::create(move()), EaseKind::BackInOut, 0},
        {reef::EaseElasticOut::create(move()), EaseKind::ElasticOut, 0},
        {reef::EaseElasticIn::create(move(), 0.45f), EaseKind::ElasticIn, 0.45f},
        {reef::EaseBounceOut::create(move()), EaseKind::BounceOut, 0},
    };
    for (const Case& c : cases) {
        reef::Node* mover = reef::Node::create();
        scene->addChild(mover);
        mover->runAction(c.action);
        EXPECT_EQ(c.action->getKind(), c.kind);
        EXPECT_EQ(c.action->getParameter(), c.parameter);
    }
    run(0.3f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Child 0 is the fixture's node, so the mover of case i is child i + 1; this relies on the
        // children keeping the order they were added in.
        reef::Node* mover = scene->getChildren()[i + 1];
        EXPECT_NEAR(mover->getPositionX(),
                    100 * reef::ease(cases[i].kind, 0.3f, cases[i].parameter), 1e-3)
            << i;
    }
}

TEST_F(ActionTest, ReversedEaseMirrorsTheCurve) {
    auto* in = reef::EaseSineIn::create(reef::MoveBy::create(0.5f, {100, 0}));
    // Reversing flips both the move and the curve. Half way back the node is at 100 - 100 *
    // sineOut(0.5), about 29.3, which equals 100 * sineIn(0.5).
    reef::ActionEase* back = in->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getKind(), EaseKind::SineOut);
    EXPECT_NE(dynamic_cast<reef::EaseSineOut*>(back), nullptr);
    node->runAction(reef::Sequence::create(in, back));
    run(0.75f);
    // Half-way back is where the way out was half-way: the reverse retraces it.
    EXPECT_NEAR(node->getPositionX(), 100 * reef::easing::sineIn(0.5f), 1e-3);
    run(0.25f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
}

TEST_F(ActionTest, ClonedEaseEasesItsOwnCopy) {
    auto* ease = reef::EaseOut::create(reef::MoveBy::create(1.0f, {100, 0}), 2);
    reef::EaseOut* copy = ease->clone();
    // A shared inner action would tie the copy's progress to the original's.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
    EXPECT_EQ(copy->getParameter(), 2);
    node->runAction(copy);
    run(0.5f);
    // Rate 2 at half time gives 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
}

TEST_F(ActionTest, EaseByKindServesData) {
    node->runAction(
        reef::ActionEase::create(reef::MoveBy::create(1.0f, {100, 0}), EaseKind::CubicIn));
    run(0.5f);
    // Cubic in at half time is 0.5 cubed, or 0.125.
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-3);
    testing_support::LogCapture capture;
    EXPECT_EQ(reef::EaseSineOut::create(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("no action to ease"));
}

}  // namespace
