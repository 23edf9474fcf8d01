/*
 * Runs actions one after another or side by side and checks their order, their timing and what
 * happens when the node goes away half-way. mark() makes call actions that write a name and a
 * frame number to the fixture's log, so a test can compare the log with the frames it expects, and
 * an empty log shows that a later part was not reached. Parts with no duration run in the frame in
 * which the part before them ends. A sequence lasts for the sum of its parts, a spawn for as long
 * as its longest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "reef/action/Actions.h"
#include "reef/core/Director.h"

namespace {

using action_test::ActionTest;
using testing_support::stepFrames;

// Records what the call actions did, with the frame each happened in.
class SequenceTest : public ActionTest {
protected:
    // The name is copied into the call, and the frame is read when the call runs, not when it is
    // made. The call writes through this, so it must not run after the fixture has gone.
    reef::CallFunc* mark(const std::string& name) {
        return reef::CallFunc::create(
            [this, name] { log.push_back(name + "@" + std::to_string(frame())); });
    }
    static long frame() {
        return static_cast<long>(reef::Director::getInstance()->getTotalFrames());
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, RunsItsPartsInOrderAtTheirFrames) {
    long start = frame();  // the frame of the first step
    node->runAction(reef::Sequence::create(mark("a"), reef::DelayTime::create(0.5f), mark("b"),
                                           mark("c"), reef::MoveBy::create(0.25f, {60, 0}),
                                           mark("d")));
    // At sixty frames a second the delay ends 30 frames after the start and the move 15 later, at
    // 45; "c" takes no time and shares the frame of "b".
    run(0.75f);
    auto at = [&](const char* name, long frames) {
        return std::string(name) + "@" + std::to_string(start + frames);
    };
    EXPECT_EQ(log, (std::vector<std::string>{at("a", 0), at("b", 30), at("c", 30), at("d", 45)}));
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EachPartStartsFromWhereTheOneBeforeEnded) {
    node->runAction(reef::Sequence::create(reef::MoveTo::create(0.5f, {100, 0}),
                                           reef::MoveBy::create(0.5f, {0, 100}),
                                           reef::ScaleTo::create(0.5f, 2)));
    run(0.75f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    EXPECT_EQ(node->getScale(), 1);
    run(0.75f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
}

TEST_F(SequenceTest, OfInstantPartsOnlyRunsThemAllInTheFirstStep) {
    long start = frame();
    node->runAction(reef::Sequence::create(mark("a"), reef::Hide::create(), mark("b"),
                                           reef::Place::create({7, 8})));
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@" + std::to_string(start),
                                             "b@" + std::to_string(start)}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (reef::Point{7, 8}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EmptyOrNullPartsAreHarmless) {
    testing_support::LogCapture capture;
    node->runAction(reef::Sequence::create(std::vector<reef::FiniteTimeAction*>{}));
    // The null part is left out and logged by its index, counted from 0; the part before it still
    // runs.
    node->runAction(reef::Sequence::create(mark("a"), static_cast<reef::CallFunc*>(nullptr)));
    stepFrames(1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(capture.contains("Sequence: action 1 is null"));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, FromAnArrayOfActions) {
    reef::RefArray<reef::FiniteTimeAction> path;
    path.pushBack(reef::MoveBy::create(0.5f, {10, 0}));
    path.pushBack(reef::MoveBy::create(0.5f, {0, 10}));
    path.pushBack(mark("end"));
    auto* sequence = reef::Sequence::create(path);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    node->runAction(sequence);
    run(1.0f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
}

// The node of the sequence removes itself, with clean-up, from its own call action.
class SelfRemover : public reef::Node {
public:
    // The counter belongs to the test and must outlive the node, since the destructor writes to it
    // without a check. Nodes have to be made here, because the pointer is null until create() sets
    // it.
    static SelfRemover* create(int* destroyed) {
        auto* node = reef::createAutoreleased<SelfRemover>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~SelfRemover() override { ++*destroyed_; }
    void leave() { removeFromParentAndCleanup(true); }

private:
    int* destroyed_ = nullptr;
};

// Lets the test ask the scene for the node, as its own pointer is no use once the node is
// destroyed.
constexpr int kFishTag = 5;

TEST_F(SequenceTest, ANodeRemovingItselfInItsCallStopsTheRestSafely) {
    int destroyed = 0;
    SelfRemover* fish = SelfRemover::create(&destroyed);
    scene->addChild(fish, 0, kFishTag);
    // leave() ends the scene's hold on the node while this sequence is still being stepped, so
    // destruction has to wait for the step and "after" must not run.
    fish->runAction(reef::Sequence::create(
        reef::MoveBy::create(0.25f, {10, 0}),
        reef::CallFunc::create(fish, reef::callSelector(&SelfRemover::leave)), mark("after")));
    run(0.25f);
    EXPECT_EQ(scene->getChildByTag(kFishTag), nullptr);
    EXPECT_EQ(destroyed, 1);  // released once the frame's actions are done with it
    stepFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, RemoveSelfInsideNestedActionsStopsThemAll) {
    int destroyed = 0;
    SelfRemover* coin = SelfRemover::create(&destroyed);
    scene->addChild(coin);
    // The removal at 0.1 s happens three levels down. It must end the sequence before "late", the
    // move beside it and the rounds still to come.
    coin->runAction(reef::Repeat::create(
        reef::Spawn::create(reef::Sequence::create(reef::DelayTime::create(0.1f),
                                                   reef::RemoveSelf::create(), mark("late")),
                            reef::MoveBy::create(0.5f, {100, 0})),
        3));
    run(0.5f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, RemoveSelfWithoutCleanupKeepsTheRestForLater) {
    reef::Node* parent = reef::Node::create();
    scene->addChild(parent);
    reef::Node* child = reef::Node::create();
    parent->addChild(child);
    // Leaving the parent could otherwise destroy the child, which the test goes on using;
    // release() at the end balances this.
    child->retain();
    child->runAction(reef::Sequence::create(reef::RemoveSelf::create(false),
                                            reef::MoveBy::create(0.5f, {10, 0})));
    stepFrames(1);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    // The move is still waiting, as no clean-up was asked for, and runs to its end with the child
    // back in the scene.
    scene->addChild(child);
    run(0.5f);
    EXPECT_NEAR(child->getPositionX(), 10, 1e-3);
    child->release();
}

TEST_F(SequenceTest, StoppingMidWayStopsTheRunningPart) {
    auto* sequence = reef::Sequence::create(reef::MoveBy::create(0.5f, {100, 0}), mark("end"));
    node->runAction(sequence);
    run(0.25f);
    node->stopAction(sequence);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ReversedRunsTheReversedPartsBackwards) {
    auto* there = reef::Sequence::create(reef::MoveBy::create(0.5f, {100, 0}),
                                         reef::MoveBy::create(0.5f, {0, 100}));
    node->runAction(reef::Sequence::create(there, there->reverse()));
    // After 1 s the node is at (100, 100). The reverse undoes the last part first, so half a
    // second later it is at (100, 0); reversing the parts but keeping their order would give (0,
    // 100).
    run(1.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);  // back along y first
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    testing_support::LogCapture capture;
    // One part without a reverse leaves the whole sequence without one.
    EXPECT_EQ(reef::Sequence::create(reef::MoveTo::create(1, {}))->reverse(), nullptr);
    EXPECT_TRUE(capture.contains("has no reverse"));
}

TEST_F(SequenceTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    long start = frame();
    auto* spawn = reef::Spawn::create(
        reef::MoveBy::create(1.0f, {100, 0}), reef::FadeOut::create(0.5f), mark("now"),
        reef::Sequence::create(reef::DelayTime::create(0.25f), mark("later")));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    run(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"now@" + std::to_string(start),
                                             "later@" + std::to_string(start + 15)}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ASpawnOfInstantPartsFinishesInItsFirstStep) {
    node->runAction(reef::Spawn::create(mark("a"), reef::Hide::create()));
    stepFrames(1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ReversedSpawnEndsItsShorterPartsWithIt) {
    node->setOpacity(0);
    auto* spawn =
        reef::Spawn::create(reef::MoveBy::create(1.0f, {100, 0}), reef::FadeIn::create(0.5f));
    node->runAction(reef::Sequence::create(spawn, spawn->reverse()));
    // The reversed spawn starts at 1 s, but its half-second fade must end together with it, so the
    // fade runs from 1.5 to 2 s. At 1.25 s the node is still opaque.
    run(1.25f);
    EXPECT_EQ(node->getOpacity(), 255);  // the fade out waits for the last half second
    run(0.75f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
}

TEST_F(SequenceTest, CloneCopiesEveryPart) {
    auto* sequence = reef::Sequence::create(reef::MoveBy::create(0.5f, {100, 0}), mark("end"));
    reef::Sequence* copy = sequence->clone();
    ASSERT_EQ(copy->getActions().size(), 2u);
    EXPECT_NE(copy->getActions()[0], sequence->getActions()[0]);
    reef::Node* other = reef::Node::create();
    scene->addChild(other);
    node->runAction(sequence);
    other->runAction(copy);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
    // Both calls write to the same log, because the copied call action keeps what the first one
    // captured.
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
