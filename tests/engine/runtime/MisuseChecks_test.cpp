// Mistakes in using the engine are reported with one log line and refused;
// with fatal checks (debug and sanitizer builds) they stop the process.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reef/action/MoveBy.h"
#include "reef/base/Check.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/runtime/Scheduler.h"
#include "reef/scene/Scene.h"

namespace {

using testing_support::LogCapture;
using testing_support::stepFrames;

// Counts its calls, so a test can tell which of two competing timers survived.
class Ticker : public reef::Node {
public:
    static Ticker* create() { return reef::createAutoreleased<Ticker>(); }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

class MisuseTest : public testing_support::EngineTest {
protected:
    // The scene must be on stage before the nodes join it, or their timers and actions would wait.
    // The nodes are made after the step and added at once, because an autoreleased node without a
    // parent dies when the frame ends.
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        first = Ticker::create();
        second = Ticker::create();
        scene->addChild(first);
        scene->addChild(second);
    }

    // As a fixture member it covers each test body here, so a refused call logs and returns
    // instead of stopping the process.
    testing_support::NonFatalChecks nonFatal;
    reef::Scene* scene = nullptr;
    Ticker* first = nullptr;
    Ticker* second = nullptr;
};

TEST_F(MisuseTest, OneActionRunOnTwoNodesIsRefusedForTheSecond) {
    auto* move = reef::MoveBy::create(1, {60, 0});
    first->runAction(move);
    LogCapture log;
    second->runAction(move);
    EXPECT_EQ(log.count("runAction: the action already runs on node"), 1u);
    stepFrames(31);  // the first step starts the move at zero, then half a second
    EXPECT_NEAR(first->getPositionX(), 30, 1e-3f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 0);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
}

// Refusal must leave the first run going: one start frame plus 60 frames of 1/60 second bring the
// node to x = 60.
TEST_F(MisuseTest, AnActionRunTwiceOnOneNodeRunsOnce) {
    auto* move = reef::MoveBy::create(1, {60, 0});
    first->runAction(move);
    LogCapture log;
    first->runAction(move);
    EXPECT_EQ(log.count("already runs"), 1u);
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    stepFrames(61);
    EXPECT_NEAR(first->getPositionX(), 60, 1e-3f);
}

TEST_F(MisuseTest, AFinishedActionMayRunAgainElsewhere) {
    // The test keeps its own reference, since it reads and reruns the action after it has finished
    // and after frames have ended.
    auto move = reef::RefPtr<reef::Action>::retain(reef::MoveBy::create(0.1f, {10, 0}));
    first->runAction(move.get());
    // A tenth of a second is 6 frames and the start takes one more, so 10 frames are enough to
    // finish.
    stepFrames(10);
    EXPECT_FALSE(move->isRunning());
    LogCapture log;
    second->runAction(move.get());
    EXPECT_TRUE(move->isRunning());
    EXPECT_TRUE(log.lines().empty());
}

// Each refused call has one expected message. A node added to itself reports its parent rather
// than the cycle, because the node used here already has one; the scene has no parent, so it gets
// as far as the ancestor check.
TEST_F(MisuseTest, AChildWithAParentOrAnAncestorIsNotAdded) {
    struct Case {
        const char* what;
        reef::Node* parent;
        reef::Node* child;
        const char* logged;
    };
    reef::Node* grandChild = reef::Node::create();
    first->addChild(grandChild);
    const Case cases[] = {
        {"a child of another node", second, grandChild, "already has a parent"},
        {"the node itself", first, first, "already has a parent"},
        {"an ancestor", grandChild, scene, "one of its ancestors"},
        {"nothing", first, nullptr, "the child is null"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line logged by one case is not counted in the
        // next.
        LogCapture log;
        c.parent->addChild(c.child);
        EXPECT_EQ(log.count(c.logged), 1u) << c.what;
    }
    // The refusals must leave the tree as it was.
    EXPECT_EQ(grandChild->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(grandChild->getChildrenCount(), 0u);
}

TEST_F(MisuseTest, ASelectorScheduledTwiceKeepsItsFirstTimer) {
    first->schedule(reef::scheduleSelector(&Ticker::tick), 0.5f);
    LogCapture log;
    first->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    EXPECT_EQ(log.count("already scheduled"), 1u);
    // One second holds two half-second runs. Had the second call replaced the interval with 0, the
    // count would be near 60.
    stepFrames(60);
    EXPECT_EQ(first->ticks, 2) << "still every half second";
}

TEST_F(MisuseTest, AKeyedTimerScheduledTwiceKeepsItsFirstFunction) {
    int calls = 0;
    first->schedule([&](float) { ++calls; }, "key");
    LogCapture log;
    // Adding 100 tells the outcomes apart: two frames give 2 if the first function stays, 200 if
    // it is replaced and 202 if both run.
    first->schedule([&](float) { calls += 100; }, "key");
    EXPECT_EQ(log.count("timer 'key' is already scheduled"), 1u);
    stepFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST(CheckDeathTest, AFailedFatalCheckStopsTheProcessWithItsMessage) {
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, so the fatal setting made there does not reach the
    // tests that follow.
    EXPECT_DEATH(
        {
            reef::setChecksFatal(true);
            REEF_CHECK(1 + 1 == 3, "arithmetic is off by %d", 1);
        },
        "check failed: arithmetic is off by 1");
}

TEST(CheckTest, AFailedCheckLogsAndReadsFalseWhenNotFatal) {
    // There is no fixture here, so the test switches fatal checks off itself.
    testing_support::NonFatalChecks nonFatal;
    LogCapture log;
    EXPECT_FALSE(REEF_CHECK(false, "nothing to see"));
    EXPECT_TRUE(REEF_CHECK(true, "never logged"));
    // Comparing the whole list also proves that the check that held logged nothing.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"check failed: nothing to see"});
}

}  // namespace
