// Who keeps what alive around a callback: a handler that removes its own
// screen, an observer that dies registered, a plain object released while
// scheduled, and nodes that leave the stage without clean-up.
#include <gtest/gtest.h>

#include "Finger.h"
#include "TestSupport.h"
#include "reef/action/MoveBy.h"
#include "reef/action/RepeatForever.h"
#include "reef/action/RotateBy.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/runtime/Scheduler.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"
#include "reef/ui/Control.h"
#include "reef/ui/Menu.h"
#include "reef/ui/MenuItem.h"

namespace {

using testing_support::LogCapture;
using testing_support::stepFrames;

/// Sets a flag when destroyed, so a test sees the moment an object goes.
template <typename Base>
class Watched : public Base {
public:
    ~Watched() override {
        if (destroyed)
            *destroyed = true;
    }
    bool* destroyed = nullptr;
};

/// A modal panel that closes itself from its own button, then writes its own field.
class Dialog : public Watched<reef::Layer> {
public:
    static Dialog* create(bool* destroyed) {
        auto* dialog = reef::createAutoreleased<Dialog>();
        dialog->destroyed = destroyed;
        return dialog;
    }
    bool init() override {
        if (!Layer::init())
            return false;
        closeItem = reef::MenuItem::create(this, reef::menuSelector(&Dialog::close));
        closeItem->setContentSize({100, 60});
        closeItem->setPosition(200, 150);
        auto* menu = reef::Menu::createWithItem(closeItem);
        menu->setPosition(0, 0);
        addChild(menu);
        closeButton = reef::Control::create();
        closeButton->addTargetWithActionForControlEvents(
            this, reef::controlSelector(&Dialog::closeFromControl),
            reef::ControlEvent::TouchUpInside);
        addChild(closeButton);
        return true;
    }
    void close(reef::Ref*) {
        removeFromParent();  // the parent held the last reference
        ++closings;          // must still be our own memory
    }
    void closeFromControl(reef::Ref* sender, reef::ControlEvent) { close(sender); }

    reef::MenuItem* closeItem = nullptr;
    reef::Control* closeButton = nullptr;
    int closings = 0;
};

class Ticker : public Watched<reef::Node> {
public:
    static Ticker* create(bool* destroyed) {
        auto* ticker = reef::createAutoreleased<Ticker>();
        ticker->destroyed = destroyed;
        return ticker;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

/// Not a node: a plain object with a timer or an observer.
class Plain : public Watched<reef::Ref> {
public:
    explicit Plain(bool* destroyedFlag) { destroyed = destroyedFlag; }
    void tick(float) {
        ++ticks;
        if (unscheduleInTick) {
            reef::Director::getInstance()->getScheduler()->unschedule(
                reef::scheduleSelector(&Plain::tick), this);
            ++ticks;  // after the scheduler let go of its reference
        }
    }
    void notice(reef::Ref*) { ++notices; }
    int ticks = 0;
    int notices = 0;
    bool unscheduleInTick = false;
};

class CallbackLifetimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }

    reef::Scene* scene = nullptr;
};

TEST_F(CallbackLifetimeTest, ADialogClosedFromItsOwnMenuItemLivesUntilTheHandlerReturns) {
    bool destroyed = false;
    Dialog* dialog = Dialog::create(&destroyed);
    scene->addChild(dialog);
    stepFrames(1);
    reef::Point onItem = dialog->closeItem->convertToWorldSpace({50, 30});
    testing_support::Finger().tap(onItem);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CallbackLifetimeTest, ADialogClosedFromItsOwnControlLivesUntilTheHandlerReturns) {
    bool destroyed = false;
    Dialog* dialog = Dialog::create(&destroyed);
    scene->addChild(dialog);
    stepFrames(1);
    dialog->closeButton->sendActionsForControlEvents(reef::ControlEvent::TouchUpInside);
    EXPECT_TRUE(destroyed);
}

TEST_F(CallbackLifetimeTest, AMenuItemWhoseTargetIsGoneCallsNothing) {
    bool destroyed = false;
    auto item = reef::RefPtr<reef::MenuItem>::retain(reef::MenuItem::create());
    {
        Dialog* dialog = Dialog::create(&destroyed);
        item->setTarget(dialog, reef::menuSelector(&Dialog::close));
        stepFrames(1);  // the pool lets the dialog go
    }
    ASSERT_TRUE(destroyed);
    LogCapture log;
    item->activate();
    EXPECT_EQ(log.count("MenuItem: the item's target is gone"), 1u);
}

TEST_F(CallbackLifetimeTest, AnObserverDestroyedWithoutUnregisteringIsNeverCalled) {
    bool destroyed = false;
    auto* observer = new Plain(&destroyed);
    auto* center = reef::NotificationCenter::getInstance();
    center->addObserver(observer, reef::notificationSelector(&Plain::notice), "lifetime", nullptr);
    center->postNotification("lifetime");
    EXPECT_EQ(observer->notices, 1);
    observer->release();  // destroyed while still registered
    ASSERT_TRUE(destroyed);
    center->postNotification("lifetime");
    EXPECT_EQ(center->observerCount("lifetime"), 0u);
}

TEST_F(CallbackLifetimeTest, APlainObjectReleasedWhileScheduledRunsUntilUnscheduled) {
    bool destroyed = false;
    auto* plain = new Plain(&destroyed);
    auto* scheduler = reef::Director::getInstance()->getScheduler();
    scheduler->schedule(reef::scheduleSelector(&Plain::tick), plain, 0, false);
    plain->release();  // the scheduler holds it now
    stepFrames(3);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(plain->ticks, 3);
    plain->unscheduleInTick = true;
    stepFrames(1);  // unschedules itself, then writes its own field
    EXPECT_TRUE(destroyed);
}

TEST_F(CallbackLifetimeTest, ANodeRemovedWithoutCleanUpAndDroppedIsDestroyedWithItsActions) {
    bool destroyed = false;
    Ticker* node = Ticker::create(&destroyed);
    scene->addChild(node);
    auto spin = reef::RefPtr<reef::Action>::retain(
        reef::RepeatForever::create(reef::RotateBy::create(1, 360)));
    node->runAction(spin.get());
    node->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    stepFrames(2);
    EXPECT_TRUE(spin->isRunning());
    node->removeFromParentAndCleanup(false);  // its last owner lets go
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(spin->isRunning());
    EXPECT_EQ(spin->getReferenceCount(), 1u) << "only the test holds the action now";
    stepFrames(2);  // nothing steps a dead node
}

TEST_F(CallbackLifetimeTest, ANodeKeptOffStageWaitsAndResumesWhereItReEnters) {
    bool destroyed = false;
    auto node = reef::RefPtr<Ticker>::retain(Ticker::create(&destroyed));
    scene->addChild(node.get());
    node->runAction(reef::MoveBy::create(1, {60, 0}));
    node->schedule(reef::scheduleSelector(&Ticker::tick), 0);
    stepFrames(31);  // the first step starts the move at zero
    node->removeFromParentAndCleanup(false);
    float x = node->getPositionX();
    int ticks = node->ticks;
    stepFrames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->ticks, ticks);
    reef::Node* other = reef::Node::create();
    scene->addChild(other);
    other->addChild(node.get());
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(node->ticks, ticks + 30);
    node.reset();
    EXPECT_FALSE(destroyed) << "its new parent holds it";
    other->removeFromParent();
    EXPECT_TRUE(destroyed);
}

}  // namespace
