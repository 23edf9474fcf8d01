// How the action manager keeps an action alive through its own step without retaining
// it for every step, and how a node's action list is used again after it emptied.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ActionTestSupport.h"
#include "reef/action/MoveBy.h"
#include "reef/runtime/Action.h"

namespace {

using action_test::ActionTest;

/// Calls `onStep` with itself on every step; `alive` turns false when it is destroyed.
class Probe : public reef::ActionInterval {
public:
    using OnStep = std::function<void(Probe&)>;
    static Probe* create(std::shared_ptr<bool> alive, OnStep onStep) {
        auto* probe = new Probe();
        probe->initWithDuration(10);
        probe->alive_ = std::move(alive);
        probe->onStep_ = std::move(onStep);
        probe->autorelease();
        return probe;
    }
    ~Probe() override { *alive_ = false; }
    Probe* clone() const override { return create(alive_, onStep_); }
    void update(float) override {
        ++steps;
        onStep_(*this);
    }

    int steps = 0;

private:
    std::shared_ptr<bool> alive_;
    OnStep onStep_;
};

TEST_F(ActionTest, AnActionStoppedFromItsOwnStepIsDestroyedOnlyWhenTheStepReturns) {
    auto alive = std::make_shared<bool>(true);
    struct Case {
        const char* name;
        void (*stop)(Probe&);
    };
    const Case cases[] = {
        {"stops itself", [](Probe& p) { p.getOriginalTarget()->stopAction(&p); }},
        {"stops all of its node's", [](Probe& p) { p.getOriginalTarget()->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        *alive = true;
        bool aliveAfterStopping = false;
        // It stops on its second step, when the manager alone holds it (the pool let go of it
        // at the end of the first frame).
        node->runAction(Probe::create(alive, [&, stop = c.stop](Probe& probe) {
            if (probe.steps < 2)
                return;
            stop(probe);
            aliveAfterStopping = *alive;
        }));
        testing_support::stepFrames(1);
        ASSERT_TRUE(*alive) << c.name;
        testing_support::stepFrames(1);
        EXPECT_TRUE(aliveAfterStopping) << c.name;
        EXPECT_FALSE(*alive) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, AnActionThatStopsAndRestartsElsewhereFromItsStepRunsOnThere) {
    auto alive = std::make_shared<bool>(true);
    auto* other = reef::Node::create();
    scene->addChild(other);
    Probe* probe = Probe::create(alive, [&](Probe& p) {
        if (p.getOriginalTarget() == node) {
            node->stopAction(&p);
            other->runAction(&p);
        }
    });
    node->runAction(probe);
    testing_support::stepFrames(3);
    ASSERT_TRUE(*alive);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    EXPECT_GE(probe->steps, 2);  // stepped on `other` too
    other->stopAllActions();
    EXPECT_FALSE(*alive);
}

TEST_F(ActionTest, NodesWhoseActionsEndedRunNewOnesLikeFreshNodes) {
    auto* other = reef::Node::create();
    scene->addChild(other);
    // Both lists empty and are let go; later actions on either node, and on a new one, run
    // as on a fresh node, each on its own.
    node->runAction(reef::MoveBy::create(0.05f, {10, 0}));
    other->runAction(reef::MoveBy::create(0.05f, {0, 10}));
    run(0.05f);
    ASSERT_EQ(node->numberOfRunningActions() + other->numberOfRunningActions(), 0u);
    auto* fresh = reef::Node::create();
    scene->addChild(fresh);
    for (int round = 0; round < 3; ++round) {
        other->runAction(reef::MoveBy::create(0.05f, {0, 10}));
        fresh->runAction(reef::MoveBy::create(0.05f, {5, 0}));
        node->runAction(reef::MoveBy::create(0.05f, {10, 0}));
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        run(0.05f);
        EXPECT_EQ(node->numberOfRunningActions() + other->numberOfRunningActions() +
                      fresh->numberOfRunningActions(),
                  0u);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_FLOAT_EQ(other->getPositionY(), 40);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 15);
}

}  // namespace
