/*
 * Checks when the scheduler calls timers and updates, how often, with what elapsed time, and what
 * a callback may do to timers and nodes while it runs. The fixture puts a scene on stage and gives
 * it a Ticker, which counts its calls and then hands control to a hook set by the test. A test
 * schedules a selector or function, advances the engine frame by frame and compares the counts.
 * Frames last a sixtieth of a second unless a test passes its own step.
 */
#include "reef/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/scene/Node.h"
#include "reef/scene/Scene.h"

namespace {

using testing_support::stepFrames;

class Ticker : public reef::Node {
public:
    static Ticker* create() { return reef::createAutoreleased<Ticker>(); }
    void tick(float dt) {
        ++ticks;
        received.push_back(dt);
        // An empty std::function throws when called, and many tests set no hook. The hook comes
        // last, so it sees the counts already updated and may remove the node.
        if (onTick)
            onTick();
    }
    void other(float) { ++otherTicks; }
    int ticks = 0;
    int otherTicks = 0;
    std::vector<float> received;
    std::function<void()> onTick;
};

class SchedulerTest : public testing_support::EngineTest {
protected:
    // The scene is stepped onto the stage first, so a timer scheduled by a test counts from the
    // next frame.
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    reef::Scene* scene = nullptr;
    Ticker* ticker = nullptr;
};

// The interval is 2.4 frames long. Dropping what is left over after each run would stretch it to 3
// frames and give 200 runs in ten seconds instead of 250.
TEST_F(SchedulerTest, ShortTimerKeepsItsRemainder) {
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0.04f);
    stepFrames(600);  // ten seconds at 60 frames a second
    EXPECT_NEAR(ticker->ticks, 250, 1);
}

TEST_F(SchedulerTest, TimerIsToldTheTimeSinceItsLastRun) {
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0.5f);
    stepFrames(60, 0.125f);
    ASSERT_GE(ticker->received.size(), 2u);
    // The second run is the first with an earlier run to measure from. It must be told 0.5, the
    // sum of four steps, and not the 0.125 of the last frame.
    EXPECT_NEAR(ticker->received[1], 0.5f, 1e-4);
}

// Steps of an eighth of a second add up exactly in binary, so the limits are sharp: seven make
// 0.875, short of a delay of 1, and eight reach it.
struct RepeatCase {
    unsigned repeat;
    float delay;
    int framesOfEighthSeconds;
    int expectedRuns;
};

class SchedulerRepeat : public SchedulerTest, public ::testing::WithParamInterface<RepeatCase> {};

// The repeat count excludes the first run. With a delay of 1 and an interval of 0.25 the runs fall
// on frames 8, 10 and 12, so 10 frames show two of the three runs that a repeat of 2 allows.
TEST_P(SchedulerRepeat, RunsOnceThenRepeatMoreTimes) {
    const RepeatCase& c = GetParam();
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0.25f, c.repeat, c.delay);
    stepFrames(c.framesOfEighthSeconds, 0.125f);
    EXPECT_EQ(ticker->ticks, c.expectedRuns);
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerRepeat,
                         ::testing::Values(RepeatCase{0, 0, 50, 1},     // once
                                           RepeatCase{3, 0, 50, 4},     // 1 + 3 repeats
                                           RepeatCase{0, 1.0f, 7, 0},   // delay not reached
                                           RepeatCase{0, 1.0f, 8, 1},   // delay reached
                                           RepeatCase{2, 1.0f, 10, 2},  // delay then one interval
                                           RepeatCase{2, 1.0f, 50, 3}));

// An interval of 0 means every frame, so without the removal ten frames would give ten ticks.
TEST_F(SchedulerTest, UnscheduleFromInsideTheCallback) {
    ticker->onTick = [&] { ticker->unschedule(reef::scheduleSelector(&Ticker::tick)); };
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    stepFrames(10);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isScheduled(reef::scheduleSelector(&Ticker::tick)));
}

TEST_F(SchedulerTest, TimerScheduledInACallbackStartsCountingNextFrame) {
    bool scheduled = false;
    ticker->onTick = [&] {
        // Keeps a further tick from scheduling the same selector twice.
        if (scheduled)
            return;
        scheduled = true;
        ticker->schedule(reef::scheduleSelector(&Ticker::other), 0);
    };
    // Interval, repeat and delay are all 0: the timer runs once, on the next frame.
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0, 0, 0);
    stepFrames(1);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->otherTicks, 0);
    stepFrames(1);
    EXPECT_EQ(ticker->otherTicks, 1);
}

TEST_F(SchedulerTest, NodeTimersWaitUntilTheNodeIsOnStage) {
    reef::Node* holder = reef::Node::create();  // off stage, owned by the test
    // Without this reference the holder would be destroyed at the end of the first frame, and its
    // child with it.
    holder->retain();
    Ticker* offStage = Ticker::create();
    holder->addChild(offStage);
    offStage->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    stepFrames(5);
    EXPECT_EQ(offStage->ticks, 0);
    scene->addChild(holder);
    stepFrames(5);
    // Exactly 5: the frames spent off stage are not made up for.
    EXPECT_EQ(offStage->ticks, 5);
    // Without cleanup the timer stays scheduled but stops counting while the node is away.
    holder->removeFromParentAndCleanup(false);
    stepFrames(5);
    EXPECT_EQ(offStage->ticks, 5);
    holder->release();
}

// Lower priorities run first. The three are registered in the reverse of the expected order, so
// registration order alone cannot pass the test.
TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> order;
    reef::Scheduler* scheduler = reef::Director::getInstance()->getScheduler();
    scheduler->schedule([&](float) { order.push_back("timer"); }, ticker, "t", 0,
                        reef::Scheduler::kRepeatForever, 0, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("late"); }, scene, 5, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("early"); }, ticker, -5, false);
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, NodeRemovingItselfInsideItsTimerStaysAliveUntilTheCallReturns) {
    bool ranToEnd = false;
    // This function object is stored in the node itself, so destroying the node during the call
    // would also destroy the code's captures while they are in use.
    ticker->onTick = [&] {
        ticker->removeFromParent();  // drops the last reference held by the scene
        ticker->setPosition(1, 2);   // still valid: the scheduler keeps it alive
        ranToEnd = true;
    };
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    stepFrames(3);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// A sixtieth has no exact binary form, so sixty of them need not add up to exactly 1. The timer
// must still fire on frame 60, neither one earlier nor one later.
TEST_F(SchedulerTest, OneSecondTimerFiresOnTheSixtiethFrame) {
    ticker->schedule(reef::scheduleSelector(&Ticker::tick), 1.0f);
    stepFrames(59);
    EXPECT_EQ(ticker->ticks, 0);
    stepFrames(1);
    EXPECT_EQ(ticker->ticks, 1);
}

}  // namespace
