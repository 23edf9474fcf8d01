/*
 * Sends touches by hand through a dispatcher and compares the order in which delegates were called
 * with the expected list. Handler and Standard stand for the two kinds of delegate and write to
 * one Log, so the order between them shows. Most cases use the fixture's own dispatcher and tap(),
 * which plays a whole touch; the paused case and the layer cases use the director's dispatcher.
 * The layer cases need a running scene first, because layers register when they enter the stage.
 */
#include "reef/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDelegate.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"

namespace {

using reef::TouchPhase;

struct Log {
    std::vector<std::string> calls;
};

// A targeted delegate with a fixed answer to the began phase: claims decides whether it asks for
// the rest of the touch.
class Handler : public reef::TargetedTouchDelegate {
public:
    Handler(Log& log, std::string name, bool claims)
        : log_(log), name_(std::move(name)), claims_(claims) {}
    // The hook runs before the answer is given, so whatever it adds or removes happens while the
    // dispatcher is still in the middle of this phase.
    bool touchBegan(reef::Touch*) override {
        log_.calls.push_back(name_ + ".began");
        if (onBegan)
            onBegan();
        return claims_;
    }
    void touchMoved(reef::Touch*) override { log_.calls.push_back(name_ + ".moved"); }
    void touchEnded(reef::Touch*) override { log_.calls.push_back(name_ + ".ended"); }
    void touchCancelled(reef::Touch*) override { log_.calls.push_back(name_ + ".cancelled"); }
    std::function<void()> onBegan;

private:
    Log& log_;
    std::string name_;
    bool claims_;
};

// Receives touches as a batch and logs the size, so one touch reads "standard.began1". Only the
// began phase is overridden; later phases leave no trace in the log.
class Standard : public reef::StandardTouchDelegate {
public:
    explicit Standard(Log& log) : log_(log) {}
    void touchesBegan(const std::vector<reef::Touch*>& t) override {
        log_.calls.push_back("standard.began" + std::to_string(t.size()));
    }

private:
    Log& log_;
};

class TouchDispatcherTest : public testing_support::EngineTest {
protected:
    // One Touch object goes through all three phases, so a claim made at began can be followed to
    // the end. A handler that claims logs three lines, one that refuses logs one.
    void tap() {
        reef::RefPtr<reef::Touch> touch = reef::RefPtr<reef::Touch>::adopt(new reef::Touch(1));
        touch->begin({10, 10});
        dispatcher.dispatch(TouchPhase::Began, {touch.get()});
        touch->moveTo({12, 10});
        dispatcher.dispatch(TouchPhase::Moved, {touch.get()});
        dispatcher.dispatch(TouchPhase::Ended, {touch.get()});
    }
    reef::TouchDispatcher dispatcher;
    Log log;
};

// b comes first with -128 although it was added second; at priority 0, c was added after a and is
// asked before it. All three refuse, so the moved and ended phases add no lines.
TEST_F(TouchDispatcherTest, LowerPriorityFirstAndLastRegisteredFirstAtEqualPriority) {
    Handler a(log, "a", false), b(log, "b", false), c(log, "c", false);
    dispatcher.addTargetedDelegate(&a, 0, false);
    dispatcher.addTargetedDelegate(&b, -128, false);
    dispatcher.addTargetedDelegate(&c, 0, false);
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b.began", "c.began", "a.began"}));
}

TEST_F(TouchDispatcherTest, APausedDirectorStillDeliversTouches) {
    reef::Director* director = reef::Director::getInstance();
    reef::TouchDispatcher& running = *director->getTouchDispatcher();
    Handler menu(log, "menu", true);
    running.addTargetedDelegate(&menu, -128, true);
    director->pause();
    auto touch = reef::RefPtr<reef::Touch>::adopt(new reef::Touch(1));
    touch->begin({10, 10});
    running.dispatch(TouchPhase::Began, {touch.get()});
    EXPECT_TRUE(running.isDispatchingEvents());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"menu.began"}));
    // The menu lives on this function's stack while the director's dispatcher goes on existing, so
    // it has to be taken out before the function returns.
    running.removeDelegate(&menu);
}

// The dialog is added after the screen but has the lower priority, so it claims and swallows
// first. Neither the screen nor the standard delegate then sees any phase of the touch.
TEST_F(TouchDispatcherTest, SwallowedTouchReachesNobodyAfter) {
    Handler dialog(log, "dialog", true), screen(log, "screen", true);
    Standard standard(log);
    dispatcher.addTargetedDelegate(&screen, 0, true);
    dispatcher.addTargetedDelegate(&dialog, -128, true);
    dispatcher.addStandardDelegate(&standard, 0);
    tap();
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"dialog.began", "dialog.moved", "dialog.ended"}));
}

// Both handlers claim and neither swallows, so both follow the touch to its end in priority order,
// -128 before 0. The standard delegate gets its began after the targeted ones, even at the same
// priority number as the list.
TEST_F(TouchDispatcherTest, ClaimWithoutSwallowSharesTheTouch) {
    Handler button(log, "button", true), list(log, "list", true);
    Standard standard(log);
    dispatcher.addTargetedDelegate(&list, 0, false);
    dispatcher.addTargetedDelegate(&button, -128, false);
    dispatcher.addStandardDelegate(&standard, 0);
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"button.began", "list.began", "standard.began1",
                                                   "button.moved", "list.moved", "button.ended",
                                                   "list.ended"}));
}

// Refusing the began phase ends the handler's part in this touch, even though it was registered as
// swallowing.
TEST_F(TouchDispatcherTest, UnclaimedTouchGetsNoMovesOrEnd) {
    Handler passer(log, "passer", false);
    dispatcher.addTargetedDelegate(&passer, 0, true);
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"passer.began"}));
}

// At -1 "first" is called before "second" at 0 and removes it before its turn. "second" would have
// claimed, so a stale call would show up as up to three more lines.
TEST_F(TouchDispatcherTest, HandlerRemovedDuringDispatchIsNotCalledAgain) {
    Handler first(log, "first", false), second(log, "second", true);
    dispatcher.addTargetedDelegate(&second, 0, true);
    dispatcher.addTargetedDelegate(&first, -1, false);
    first.onBegan = [&] { dispatcher.removeDelegate(&second); };
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first.began"}));
    EXPECT_FALSE(dispatcher.isRegistered(&second));
}

// With priority -10 "late" would go ahead of "first", but the touch under way does not reach it.
// In the next tap it claims and swallows, so "first" is no longer asked.
TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchJoinsFromTheNextTouch) {
    Handler first(log, "first", false), late(log, "late", true);
    dispatcher.addTargetedDelegate(&first, 0, false);
    first.onBegan = [&] { dispatcher.addTargetedDelegate(&late, -10, true); };
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first.began"}));
    log.calls.clear();
    first.onBegan = nullptr;
    tap();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"late.began", "late.moved", "late.ended"}));
}

// Layers register when they enter the stage, so a child layer entering after
// its parent is asked first at equal priority.
class TouchLayer : public reef::Layer {
public:
    // The layer is built without arguments, so the log and name are filled in afterwards. The log
    // is held by pointer and must outlive the layer.
    static TouchLayer* create(Log* log, const char* name) {
        auto* layer = reef::createAutoreleased<TouchLayer>();
        layer->log_ = log;
        layer->name_ = name;
        layer->setTouchMode(reef::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Refuses, so the touch goes on to the next layer and both show up in the log.
    bool touchBegan(reef::Touch*) override {
        log_->calls.push_back(name_ + ".began");
        return false;
    }
    void keyBackClicked() override { log_->calls.push_back(name_ + ".back"); }

private:
    Log* log_ = nullptr;
    std::string name_;
};

// "back" enters the stage before its child "front", so "front" is the last registered and is asked
// first. Both refuse the touch, which lets the same Touch object be sent as a new began after
// "front" has left.
TEST_F(TouchDispatcherTest, LayersRegisterOnEnterAndUnregisterOnExit) {
    auto* director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    TouchLayer* back = TouchLayer::create(&log, "back");
    TouchLayer* front = TouchLayer::create(&log, "front");
    back->addChild(front);
    scene->addChild(back);
    director->runWithScene(scene);
    // Steps a frame so that the scene is on stage and the layers are registered before the touch
    // is sent.
    testing_support::stepFrames(1);

    reef::RefPtr<reef::Touch> touch = reef::RefPtr<reef::Touch>::adopt(new reef::Touch(1));
    touch->begin({5, 5});
    director->getTouchDispatcher()->dispatch(TouchPhase::Began, {touch.get()});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"front.began", "back.began"}));

    log.calls.clear();
    // The parent's reference goes here, so "front" is not used again below.
    front->removeFromParent();
    director->getTouchDispatcher()->dispatch(TouchPhase::Began, {touch.get()});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"back.began"}));
}

// Both layers override keyBackClicked, but only the one that switched the keypad on is told.
TEST_F(TouchDispatcherTest, BackKeyReachesLayersThatEnabledIt) {
    auto* director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    TouchLayer* listening = TouchLayer::create(&log, "listening");
    TouchLayer* deaf = TouchLayer::create(&log, "deaf");
    listening->setKeypadEnabled(true);
    scene->addChild(listening);
    scene->addChild(deaf);
    director->runWithScene(scene);
    testing_support::stepFrames(1);
    director->getTouchDispatcher()->dispatchBackKey();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"listening.back"}));
}

// Once the creation reference has drained, the scene's child list holds the layer, and the layer's
// own callback takes it out of there. The dispatcher's reference must carry it to the end of that
// call.
TEST_F(TouchDispatcherTest, LayerRemovingItselfFromItsOwnTouchIsKeptAlive) {
    auto* director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    director->runWithScene(scene);
    testing_support::stepFrames(1);

    class SelfRemover : public reef::Layer {
    public:
        bool touchBegan(reef::Touch*) override {
            removeFromParent();
            setPosition(3, 3);  // the dispatcher still holds this layer
            return true;
        }
    };
    auto* layer = reef::createAutoreleased<SelfRemover>();
    layer->setTouchMode(reef::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    testing_support::stepFrames(1);  // the creation reference drains

    reef::RefPtr<reef::Touch> touch = reef::RefPtr<reef::Touch>::adopt(new reef::Touch(1));
    touch->begin({5, 5});
    director->getTouchDispatcher()->dispatch(TouchPhase::Began, {touch.get()});
    // The layer claimed this touch and then left the stage, so the end of the touch arrives for a
    // handler that is gone. The dispatch has to get through that.
    director->getTouchDispatcher()->dispatch(TouchPhase::Ended, {touch.get()});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
