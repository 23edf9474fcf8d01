/*
 * Plays simulated finger gestures on a button and compares the events its targets receive, along
 * with its highlight, scale, size and background, against expected values. The fixture places one
 * button on a layer in the test scene and subscribes a log to it. A test moves the finger, the
 * button calls the log synchronously, and the log stores a short string that the test reads
 * afterwards. A touch listener behind the button counts what gets past it. The last part derives a
 * button with its own touch handling and runs it through the same log.
 */
#include "reef/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "reef/render/SpriteFrame.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scale9Sprite.h"

namespace {

using reef::ControlButton;
using reef::ControlEvent;
using reef::ControlState;
using reef::Point;
using ui_testing::Finger;

// A new event has to be added both to this mask and to nameOf: without the first the log is not
// subscribed to it, without the second it is logged as "?".
constexpr ControlEvent kAllEvents =
    ControlEvent::TouchDown | ControlEvent::DragInside | ControlEvent::DragOutside |
    ControlEvent::DragEnter | ControlEvent::DragExit | ControlEvent::TouchUpInside |
    ControlEvent::TouchUpOutside | ControlEvent::TouchCancel | ControlEvent::ValueChanged;

// Expects a single event. A combination of flags matches no case and comes out as "?", which then
// shows up as a mismatch in the compared list.
std::string nameOf(ControlEvent event) {
    switch (event) {
        case ControlEvent::TouchDown:
            return "down";
        case ControlEvent::DragInside:
            return "drag-inside";
        case ControlEvent::DragOutside:
            return "drag-outside";
        case ControlEvent::DragEnter:
            return "enter";
        case ControlEvent::DragExit:
            return "exit";
        case ControlEvent::TouchUpInside:
            return "up-inside";
        case ControlEvent::TouchUpOutside:
            return "up-outside";
        case ControlEvent::TouchCancel:
            return "cancel";
        case ControlEvent::ValueChanged:
            return "value";
        default:
            return "?";
    }
}

/// A screen that writes down every event its buttons send, and the highlight at that moment.
struct EventLog : reef::Ref {
    void onEvent(reef::Ref* sender, ControlEvent event) {
        // The cast is unchecked, so this log may be registered only with ControlButton or classes
        // derived from it.
        auto* button = static_cast<ControlButton*>(sender);
        // The highlight is read while the send is still running, so the strings also pin the order
        // inside the button: "down*" means it lit up before sending, "up-inside" that it went dark
        // before sending.
        events.push_back(nameOf(event) + (button->isHighlighted() ? "*" : ""));
        // Runs after the event is stored, so a hook that removes targets or nodes still leaves the
        // triggering event in the list.
        if (onNext)
            onNext(event);
    }
    std::vector<std::string> events;
    // Stays set and runs for each later event until replaced. The tests' lambdas capture locals by
    // reference, so it must not fire after the test body has returned.
    std::function<void(ControlEvent)> onNext;
};

class ControlButtonTest : public ui_testing::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        log = reef::RefPtr<EventLog>::adopt(new EventLog());
        holder = reef::Layer::create();
        scene->addChild(holder);
        button = ControlButton::create();
        button->setPreferredSize({200, 100});
        button->setPosition(300, 300);  // covers 200..400 x 250..350
        // With zoom off the scale stays put under a finger; the zoom test turns it back on for
        // itself.
        button->setZoomOnTouchDown(false);
        button->addTargetWithActionForControlEvents(
            log.get(), reef::controlSelector(&EventLog::onEvent), kAllEvents);
        holder->addChild(button);
        testing_support::stepFrames(1);
    }

    reef::RefPtr<EventLog> log;
    // Neither raw pointer keeps its object alive. A test that takes the holder out of the scene
    // should not use them afterwards.
    reef::Layer* holder = nullptr;
    ControlButton* button = nullptr;
    Finger finger;
};

// The first point is the button's centre. The second is 50 and 20 away from it, against half
// extents of 100 and 50, and the third lies 200 beyond the right edge, so none is a borderline
// hit.
constexpr Point kInside{300, 300};
constexpr Point kAlsoInside{350, 320};
constexpr Point kOutside{600, 300};

TEST_F(ControlButtonTest, SendsTheEventsOfEachGesture) {
    struct Gesture {
        const char* name;
        std::vector<Point> path;  // down at the first point, moves through the rest
        bool cancelled;
        std::vector<std::string> events;  // "*": highlighted when sent
    };
    // One move gives one event: crossing the edge sends exit or enter in place of a drag event,
    // not in addition. In "drag out and back in", the move to 600 sends "exit" with the highlight
    // already off, the move to 350 sends "enter*" with it on again, and the move to 300 is a plain
    // "drag-inside*".
    const Gesture gestures[] = {
        {"tap", {kInside}, false, {"down*", "up-inside"}},
        {"tap with a wobble",
         {kInside, kAlsoInside},
         false,
         {"down*", "drag-inside*", "up-inside"}},
        {"drag out",
         {kInside, kOutside, kOutside},
         false,
         {"down*", "exit", "drag-outside", "up-outside"}},
        {"drag out and back in",
         {kInside, kOutside, kAlsoInside, kInside},
         false,
         {"down*", "exit", "enter*", "drag-inside*", "up-inside"}},
        {"cancel", {kInside, kAlsoInside}, true, {"down*", "drag-inside*", "cancel"}},
        {"cancel outside", {kInside, kOutside}, true, {"down*", "exit", "cancel"}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // The rows share one button and one log, so the previous gesture's events must go first.
        log->events.clear();
        finger.down(gesture.path[0]);
        for (size_t i = 1; i < gesture.path.size(); ++i)
            finger.moveTo(gesture.path[i]);
        gesture.cancelled ? finger.cancel() : finger.up();
        EXPECT_EQ(log->events, gesture.events);
        // Checked after cancelled gestures too, since a button left pressed would also distort the
        // next row.
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_FALSE(button->isPushed());
    }
}

TEST_F(ControlButtonTest, ClaimsOnlyTouchesItCanTake) {
    struct Case {
        const char* what;
        std::function<void()> apply;
        Point at;
    };
    // Each row spoils a single condition and keeps the others good, so a refusal can be put down
    // to that condition alone.
    const Case cases[] = {
        {"outside", [] {}, kOutside},
        {"disabled", [this] { button->setEnabled(false); }, kInside},
        {"hidden", [this] { button->setVisible(false); }, kInside},
        {"parent hidden", [this] { holder->setVisible(false); }, kInside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each row, so its count covers one tap.
        ui_testing::Backstop behind(0);
        c.apply();
        finger.tap(c.at);
        EXPECT_TRUE(log->events.empty());
        EXPECT_EQ(behind.began, 1);
        // Undoes whatever the row changed. Otherwise a later row could pass because of an earlier
        // row's setting.
        button->setEnabled(true);
        button->setVisible(true);
        holder->setVisible(true);
    }
}

TEST_F(ControlButtonTest, SwallowsTheTouchItClaims) {
    // The same listener and tap as in the refused cases, but with a usable button the count stays
    // 0 instead of 1.
    ui_testing::Backstop behind(0);
    finger.tap(kInside);
    EXPECT_EQ(behind.began, 0);
}

TEST_F(ControlButtonTest, OnlyTheEventsATargetAskedForReachIt) {
    reef::RefPtr<EventLog> presses = reef::RefPtr<EventLog>::adopt(new EventLog());
    button->addTargetWithActionForControlEvents(
        presses.get(), reef::controlSelector(&EventLog::onEvent), ControlEvent::TouchUpInside);
    finger.down(kInside);
    finger.moveTo(kAlsoInside);
    finger.up();
    EXPECT_EQ(presses->events, std::vector<std::string>{"up-inside"});

    button->removeTargetWithActionForControlEvents(
        presses.get(), reef::controlSelector(&EventLog::onEvent), ControlEvent::TouchUpInside);
    finger.tap(kInside);
    // The first gesture gave the log three events (down, drag-inside, up-inside) and the tap two
    // more, hence 5, while the removed target stays at its single one.
    EXPECT_EQ(presses->events.size(), 1u);
    EXPECT_EQ(log->events.size(), 5u) << "the other target is still told";
}

TEST_F(ControlButtonTest, TargetRemovedDuringASendIsNotCalledAfterwards) {
    reef::RefPtr<EventLog> second = reef::RefPtr<EventLog>::adopt(new EventLog());
    button->addTargetWithActionForControlEvents(
        second.get(), reef::controlSelector(&EventLog::onEvent), kAllEvents);
    // Depends on registration order: the log was added in SetUp, so it hears the touch down first
    // and removes the second target before its turn. The null selector stands for whichever one
    // was registered. The hook runs again on the release, when nothing is left to remove, and that
    // has to be harmless.
    log->onNext = [&](ControlEvent) {
        button->removeTargetWithActionForControlEvents(second.get(), nullptr, kAllEvents);
    };
    finger.tap(kInside);
    EXPECT_TRUE(second->events.empty());
}

TEST_F(ControlButtonTest, HandlerMayRemoveTheButton) {
    // Takes the whole layer away while the button is still in the middle of sending, so the button
    // must survive until that call has unwound.
    log->onNext = [&](ControlEvent event) {
        if (event == ControlEvent::TouchUpInside)
            holder->removeFromParent();
    };
    finger.tap(kInside);
    // Extra frames give any late use of the removed button a chance to show up.
    testing_support::stepFrames(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"down*", "up-inside"}));
}

TEST_F(ControlButtonTest, ZoomsWhileHighlighted) {
    button->setZoomOnTouchDown(true);
    // Starting from a scale other than 1 tells multiplying from overwriting: a button that reset
    // itself to 1 on release would fail. At half size it covers 250..350 x 275..325, so the finger
    // returns to the centre rather than to kAlsoInside, which would sit on the edge.
    button->setScale(0.5f);
    finger.down(kInside);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f * ControlButton::kZoomScale);
    finger.moveTo(kOutside);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    // Entering again applies the zoom a second time; the check after the release shows that
    // repeated zooming does not add up.
    finger.moveTo(kInside);
    finger.up();
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    EXPECT_EQ(log->events.back(), "up-inside");
}

TEST_F(ControlButtonTest, ShowsTheLookOfItsStateFallingBackToNormal) {
    reef::Node* normal = reef::Node::create();
    reef::Node* pressed = reef::Node::create();
    button->setBackgroundForState(normal, ControlState::Normal);
    button->setBackgroundForState(pressed, ControlState::Highlighted);
    button->setTitleForState("开始", ControlState::Normal);
    // Only the colour is given for the highlighted state, so the pressed button has to combine its
    // own colour with the normal title: the fallback works per property, not per state.
    button->setTitleColorForState({255, 255, 0}, ControlState::Highlighted);

    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(button->getTitleLabel()->getString(), "开始");
    EXPECT_EQ(button->getTitleLabel()->getColor(), reef::Color3B::white());

    finger.down(kInside);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_EQ(button->getTitleLabel()->getString(), "开始");
    EXPECT_EQ(button->getTitleLabel()->getColor(), (reef::Color3B{255, 255, 0}));
    finger.up();

    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible()) << "no disabled background: the normal one";
    // The getter applies the fallback as well, returning the normal node instead of null.
    EXPECT_EQ(button->getBackgroundForState(ControlState::Disabled), normal);
}

TEST_F(ControlButtonTest, GrowsPastThePreferredSizeToHoldItsTitle) {
    reef::Node* background = reef::Node::create();
    button->setBackgroundForState(background, ControlState::Normal);
    EXPECT_EQ(button->getContentSize(), (reef::Size{200, 100}));
    EXPECT_EQ(background->getContentSize(), (reef::Size{200, 100}));

    button->setTitleTTFSizeForState(40, ControlState::Normal);
    // Fourteen full-width characters at size 40 come to roughly 560, well over the preferred 200,
    // so the title decides the width. One line still fits in 100, so the height does not change.
    button->setTitleForState("当前任务还未完成，是否退出？", ControlState::Normal);
    // Measured from the label itself, which keeps the expected width independent of the font's
    // exact metrics.
    reef::Size title = button->getTitleLabel()->getContentSize();
    EXPECT_EQ(button->getContentSize().width, title.width + 2 * button->getHorizontalMargin());
    EXPECT_EQ(button->getContentSize().height, 100);
    EXPECT_EQ(background->getContentSize(), button->getContentSize());
    EXPECT_EQ(button->getTitleLabel()->getPosition(),
              (Point{button->getContentSize().width / 2, 50}));
}

TEST_F(ControlButtonTest, KeepsTheBackgroundsSizeWhenNotAdjusting) {
    reef::Node* background = reef::Node::create();
    background->setContentSize({64, 32});
    // With adjusting off, the button takes the background's 64 x 32 and the preferred 200 x 100
    // from SetUp has no effect.
    button->setAdjustBackgroundImage(false);
    button->setBackgroundForState(background, ControlState::Normal);
    EXPECT_EQ(button->getContentSize(), (reef::Size{64, 32}));
    EXPECT_EQ(background->getContentSize(), (reef::Size{64, 32}));
}

TEST_F(ControlButtonTest, SpriteFrameBackgroundsStretchToTheButton) {
    // 900 pixels fill the 30 x 30 texture. The two frames differ in size, 30 and 15, yet both
    // backgrounds must end up at 200 x 100.
    auto* texture = reef::Texture2D::createWithPixels(30, 30, std::vector<uint32_t>(900));
    reef::SpriteFrame* up = reef::SpriteFrame::create(texture, {0, 0, 30, 30});
    reef::SpriteFrame* down = reef::SpriteFrame::create(texture, {0, 0, 15, 15});
    button->setBackgroundSpriteFrameForState(up, ControlState::Normal);
    button->setBackgroundSpriteFrameForState(down, ControlState::Highlighted);
    auto* normal =
        dynamic_cast<reef::Scale9Sprite*>(button->getBackgroundForState(ControlState::Normal));
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getSpriteFrame(), up);
    EXPECT_EQ(normal->getPreferredSize(), (reef::Size{200, 100}));

    finger.down(kInside);
    auto* pressed =
        dynamic_cast<reef::Scale9Sprite*>(button->getBackgroundForState(ControlState::Highlighted));
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(pressed->getPreferredSize(), (reef::Size{200, 100}));
    finger.up();

    // A null frame clears the state's entry, so the lookup falls back to the very same normal
    // sprite.
    button->setBackgroundSpriteFrameForState(nullptr, ControlState::Highlighted);
    EXPECT_EQ(button->getBackgroundForState(ControlState::Highlighted), normal);
}

// A list card's button: lets the touch through to the list behind and fires only on a
// tap, built from what ControlButton offers its subclasses.
class TapOnlyButton : public ControlButton {
public:
    // The final false asks the dispatcher not to swallow the touch, which is what lets the list
    // behind receive it as well.
    void registerWithTouchDispatcher() override {
        reef::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
            this, reef::kMenuTouchPriority, false);
    }
    bool touchBegan(reef::Touch* touch) override {
        // Both fields are reset before the hit test, so nothing from an earlier gesture carries
        // over into the next.
        start_ = touch->getLocation();
        moved_ = false;
        if (!isVisible() || !hasVisibleParents() || !isTouchInside(touch))
            return false;
        setHighlighted(true);
        return true;
    }
    void touchMoved(reef::Touch* touch) override {
        // Compares squared distances, so the limit is 5 units: a move of 3 gives 9 and is still a
        // tap, a move of 30 gives 900 and is a drag. Once set, the flag holds until the next
        // touch, even if the finger comes back to its start.
        moved_ = moved_ || touch->getLocation().distanceSquared(start_) > 25;
        // Any move drops the highlight, even one short enough to count as a tap, and it is not lit
        // again during that touch.
        setHighlighted(false);
    }
    void touchEnded(reef::Touch* touch) override {
        setHighlighted(false);
        // A tap may begin near the edge and end just past it within the 5 units, which is why
        // inside and outside are still told apart.
        if (!moved_) {
            sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                             : ControlEvent::TouchUpOutside);
        }
    }

private:
    Point start_;
    bool moved_ = false;
};

TEST_F(ControlButtonTest, SubclassMayShareTheTouchAndChooseItsOwnEvents) {
    auto* card = reef::createAutoreleased<TapOnlyButton>();
    card->setPreferredSize({100, 100});
    // Covers 650..750, clear of the fixture's button, which reports to the same log. The drag to
    // 730 therefore ends inside the card and is refused for its distance, not for leaving.
    card->setPosition(700, 300);
    card->addTargetWithActionForControlEvents(log.get(), reef::controlSelector(&EventLog::onEvent),
                                              kAllEvents);
    holder->addChild(card);
    ui_testing::Backstop list(0);

    finger.down({700, 300});
    finger.moveTo({703, 300});
    finger.up();
    EXPECT_EQ(log->events, std::vector<std::string>{"up-inside"});
    EXPECT_EQ(list.began, 1) << "the list behind saw the touch too";

    finger.down({700, 300});
    finger.moveTo({730, 300});
    finger.up();
    EXPECT_EQ(log->events.size(), 1u) << "a drag fires nothing";
}

}  // namespace
