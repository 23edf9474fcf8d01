/*
 * Checks actions that take no time: one frame is enough for them to change the node and leave its
 * running actions, whether made directly or through reverse().
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"

namespace {

using action_test::ActionTest;
using testing_support::stepFrames;

TEST_F(ActionTest, VisibilityActionsAndTheirReverses) {
    // Made when run: an action nobody holds is gone when the frame ends.
    using Make = reef::FiniteTimeAction* (*)();
    struct Case {
        Make make;
        bool visibleBefore;
        bool visibleAfter;
    };
    const Case cases[] = {
        {[]() -> reef::FiniteTimeAction* { return reef::Hide::create(); }, true, false},
        {[]() -> reef::FiniteTimeAction* { return reef::Show::create()->reverse(); }, true, false},
        {[]() -> reef::FiniteTimeAction* { return reef::Show::create(); }, false, true},
        {[]() -> reef::FiniteTimeAction* { return reef::Hide::create()->reverse(); }, false, true},
        {[]() -> reef::FiniteTimeAction* { return reef::ToggleVisibility::create(); }, true, false},
        {[]() -> reef::FiniteTimeAction* { return reef::ToggleVisibility::create()->reverse(); },
         false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the state opposite to the one it expects, so an action that did
        // nothing would fail.
        node->setVisible(c.visibleBefore);
        node->runAction(c.make());
        stepFrames(1);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, PlaceMovesAtOnceAndHasNoReverse) {
    auto* place = reef::Place::create({30, 40});
    // Place is given where to put the node, not where it stood before, so reverse() gives null and
    // a caller has to expect that.
    EXPECT_EQ(place->reverse(), nullptr);
    node->runAction(place->clone());
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), (reef::Point{30, 40}));
}

}  // namespace
