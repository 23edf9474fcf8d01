#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/runtime/Action.h"
#include "reef/scene/Scene.h"

namespace {

// Counts its steps and, on its first step, starts `starts` on `other`.
class Starter : public reef::ActionInterval {
public:
    static Starter* create(int* steps, reef::Node* other = nullptr, Starter* starts = nullptr) {
        auto* action = new Starter();
        action->initWithDuration(100);
        action->steps_ = steps;
        action->other_ = other;
        action->starts_ = starts;
        if (starts)
            starts->retain();
        action->autorelease();
        return action;
    }
    ~Starter() override { reef::safeRelease(starts_); }
    Starter* clone() const override { return create(steps_, other_, starts_); }
    void update(float) override {
        ++*steps_;
        if (other_ && starts_) {
            other_->runAction(starts_);
            reef::safeRelease(starts_);
            starts_ = nullptr;
        }
    }

private:
    int* steps_ = nullptr;
    reef::Node* other_ = nullptr;
    Starter* starts_ = nullptr;
};

class ActionManagerWalk : public testing_support::EngineTest {};

// Whether the node started on comes before or after the starter in the walk,
// an action started during the walk takes its first step next frame.
TEST_F(ActionManagerWalk, ActionStartedDuringTheWalkStepsNextFrameOnEveryNode) {
    auto* scene = reef::Scene::create();
    reef::Director::getInstance()->runWithScene(scene);
    testing_support::stepFrames(1);
    auto* earlier = reef::Node::create();
    auto* starter = reef::Node::create();
    auto* fresh = reef::Node::create();
    scene->addChild(earlier);
    scene->addChild(starter);
    scene->addChild(fresh);
    int earlierSteps = 0, starterSteps = 0, startedOnEarlier = 0, startedOnFresh = 0;
    earlier->runAction(Starter::create(&earlierSteps));
    starter->runAction(Starter::create(&starterSteps, earlier, Starter::create(&startedOnEarlier)));
    auto* second = reef::Node::create();
    scene->addChild(second);
    second->runAction(Starter::create(&starterSteps, fresh, Starter::create(&startedOnFresh)));

    testing_support::stepFrames(1);
    EXPECT_EQ(startedOnEarlier, 0);  // its node was walked already
    EXPECT_EQ(startedOnFresh, 0);    // its node had no actions when the walk began
    testing_support::stepFrames(1);
    EXPECT_EQ(startedOnEarlier, 1);
    EXPECT_EQ(startedOnFresh, 1);
}

}  // namespace
