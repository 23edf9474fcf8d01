/*
 * Tests the actions that call back into code from a node's action list, through selectors, plain
 * closures and closures guarded by a ref-counted object. Each test starts actions on the fixture's
 * node and steps frames, while a listener records what reached it and raises a flag from its
 * destructor. The actions only watch their target, so the outcome depends on who holds the
 * listener: the autorelease pool, which lets go after a stepped frame, or the test through its own
 * reference. Refused and skipped calls are checked by counting captured log lines.
 */
#include "reef/action/CallFunc.h"

#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "reef/action/CallFuncN.h"
#include "reef/action/CallFuncND.h"
#include "reef/action/DelayTime.h"
#include "reef/action/Sequence.h"

namespace {

using action_test::ActionTest;
using testing_support::stepFrames;

class Listener : public reef::Ref {
public:
    static Listener* create(bool* destroyed) {
        auto* listener = new Listener();
        listener->destroyed_ = destroyed;
        listener->autorelease();
        return listener;
    }
    ~Listener() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    void called() { ++calls; }
    void calledWith(reef::Node* node) {
        // Runs before the write to lastNode, so a test can drop its reference in the middle of the
        // call and the write then needs the object to be still alive.
        if (duringCall)
            duringCall();
        lastNode = node;  // after duringCall may have dropped the last reference
    }
    void calledWithData(reef::Node* node, void* data) {
        lastNode = node;
        lastData = data;
    }

    int calls = 0;
    std::function<void()> duringCall;
    reef::Node* lastNode = nullptr;
    void* lastData = nullptr;

    void setDestroyedFlag(bool* destroyed) { destroyed_ = destroyed; }

private:
    // Not owned. It points at a local of the test, which must outlive the listener; null means
    // that nothing is reported.
    bool* destroyed_ = nullptr;
};

TEST_F(ActionTest, CallsReachTheirSelectorsWithNodeAndData) {
    bool destroyed = false;
    Listener* listener = Listener::create(&destroyed);
    // Without this the pool would drop the listener after the first frame and the checks below
    // would read a dead object.
    listener->retain();
    int payload = 0;
    node->runAction(reef::CallFunc::create(listener, reef::callSelector(&Listener::called)));
    node->runAction(reef::CallFuncND::create(
        listener, reef::callNodeDataSelector(&Listener::calledWithData), &payload));
    stepFrames(1);
    // Only called() counts, so the call with data shows in lastNode and lastData instead.
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->lastNode, node);
    EXPECT_EQ(listener->lastData, &payload);
    stepFrames(3);
    EXPECT_EQ(listener->calls, 1);  // once only
    listener->release();
}

TEST_F(ActionTest, ACallKeepsItsTargetAliveForTheLengthOfTheCall) {
    bool destroyed = false;
    auto* listener = new Listener();  // held by the test alone
    listener->setDestroyedFlag(&destroyed);
    // Gives up the only reference while the call is running.
    listener->duringCall = [&] { listener->release(); };
    node->runAction(reef::Sequence::create(
        reef::DelayTime::create(0.5f),
        reef::CallFuncN::create(listener, reef::callNodeSelector(&Listener::calledWith))));
    // 0.6 s is 1 + 36 = 37 frames, enough to pass the 0.5 s delay and make the call.
    run(0.6f);
    EXPECT_TRUE(destroyed);  // after the call returned: its last write was to a live object
}

TEST_F(ActionTest, ACallDoesNotKeepItsTargetAliveAndSkipsItOnceGone) {
    bool destroyed = false;
    Listener* listener = Listener::create(&destroyed);
    node->runAction(reef::Sequence::create(
        reef::DelayTime::create(0.5f),
        reef::CallFunc::create(listener, reef::callSelector(&Listener::called))));
    // Two frames empty the pool long before the 0.5 s delay ends, so the target goes while the
    // call is still pending.
    stepFrames(2);
    EXPECT_TRUE(destroyed);  // the action only watches it: holding it could keep a tree alive
    testing_support::LogCapture capture;
    run(0.5f);
    EXPECT_EQ(capture.count("CallFunc: the target is gone"), 1u);
}

TEST_F(ActionTest, FunctionCallsGetTheNode) {
    reef::Node* seen = nullptr;
    node->runAction(reef::CallFuncN::create([&](reef::Node* n) { seen = n; }));
    stepFrames(1);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTest, CallsWithNothingToCallAreNotCreated) {
    testing_support::LogCapture capture;
    EXPECT_EQ(reef::CallFunc::create(nullptr, reef::callSelector(&Listener::called)), nullptr);
    EXPECT_EQ(reef::CallFunc::create(std::function<void()>{}), nullptr);
    // The target is valid here and the selector is missing; each of the three refusals logs one
    // line.
    EXPECT_EQ(reef::CallFuncND::create(node, nullptr, nullptr), nullptr);
    EXPECT_EQ(capture.count("nothing to call"), 3u);
}

TEST_F(ActionTest, AGuardedClosureIsSkippedOnceItsGuardIsGone) {
    bool destroyed = false;
    Listener* guard = Listener::create(&destroyed);
    int calls = 0;
    node->runAction(reef::Sequence::create(reef::DelayTime::create(0.5f),
                                           reef::CallFunc::create(guard, [&] { ++calls; })));
    node->runAction(
        reef::Sequence::create(reef::DelayTime::create(0.5f),
                               reef::CallFuncN::create(guard, [&](reef::Node*) { ++calls; })));
    stepFrames(2);
    ASSERT_TRUE(destroyed);  // the pool let it go: the actions only watch it
    testing_support::LogCapture capture;
    run(0.5f);
    EXPECT_EQ(calls, 0);
    // Matched without a class prefix, so that one line from each of the two actions counts.
    EXPECT_EQ(capture.count("the target is gone"), 2u);
}

TEST_F(ActionTest, AGuardFreedByItsOwnClosureLivesUntilTheClosureReturns) {
    bool destroyed = false;
    auto* guard = new Listener();  // held by the test alone
    guard->setDestroyedFlag(&destroyed);
    // Starts false, so the test also fails if the closure never runs.
    bool aliveAfterRelease = false;
    node->runAction(reef::Sequence::create(
        reef::DelayTime::create(0.5f), reef::CallFuncN::create(guard, [&](reef::Node* n) {
            guard->release();
            aliveAfterRelease = !destroyed;
            guard->lastNode = n;  // a write to the guard after its last owner let go
        })));
    run(0.6f);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, AGuardedClosureMayStartItselfAgain) {
    Listener* guard = Listener::create(nullptr);
    guard->retain();
    int calls = 0;
    // Captures itself by reference, so it must stay in scope while the actions run. Calls 1 and 2
    // each queue another after 0.1 s and call 3 stops, all within about 0.2 s of the 0.5 s
    // stepped.
    std::function<void()> again = [&] {
        if (++calls < 3)
            node->runAction(reef::Sequence::create(reef::DelayTime::create(0.1f),
                                                   reef::CallFunc::create(guard, again)));
    };
    node->runAction(reef::CallFunc::create(guard, again));
    run(0.5f);
    EXPECT_EQ(calls, 3);
    guard->release();
}

TEST_F(ActionTest, AGuardedCallWithoutGuardOrFunctionIsNotCreated) {
    testing_support::LogCapture capture;
    EXPECT_EQ(reef::CallFunc::create(nullptr, [] {}), nullptr);
    EXPECT_EQ(reef::CallFuncN::create(node, std::function<void(reef::Node*)>{}), nullptr);
    EXPECT_EQ(capture.count("nothing to call"), 2u);
}

TEST_F(ActionTest, ClonedCallsCallTheSameFunction) {
    int calls = 0;
    auto* call = reef::CallFunc::create([&] { ++calls; });
    // The original is never started itself, so both counted calls come from what clone() and
    // reverse() return.
    node->runAction(call->clone());
    node->runAction(call->reverse());
    stepFrames(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
