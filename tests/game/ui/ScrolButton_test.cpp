/*
 * Drives a ScrolButton with a scripted finger and checks which touches it claims, which control
 * events it sends and what it logs. The fixture puts the button under a holder node in the scene
 * and registers one recorder for eight event kinds, so a test can also prove that an event was not
 * sent. Presses at fixed points around the button's 100 by 60 rectangle then separate a tap from a
 * drag, an inside release from an outside one, and a cancelled touch from a finished one.
 */
#include "Ui/Toolkit/ScrolButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreenTest.h"

namespace {

using reef::ControlEvent;
using screen_test::Finger;

/// Records the control events a button sends.
class EventRecorder : public reef::Ref {
public:
    void onEvent(reef::Ref*, ControlEvent event) { events.push_back(event); }
    size_t count(ControlEvent event) const {
        size_t n = 0;
        for (ControlEvent e : events)
            n += e == event;
        return n;
    }
    std::vector<ControlEvent> events;
};

class ScrolButtonTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        holder = reef::Node::create();
        scene->addChild(holder);
        button = ScrolButton::create();
        button->setPreferredSize({100, 60});
        button->setPosition(300, 200);  // anchored at its centre: 250..350 by 170..230
        // The mask includes touch-down and drag events that no test expects, so that an unwanted
        // one shows up in the recorder's total.
        button->addTargetWithActionForControlEvents(
            &recorder, reef::controlSelector(&EventRecorder::onEvent),
            ControlEvent::TouchDown | ControlEvent::DragInside | ControlEvent::DragOutside |
                ControlEvent::DragEnter | ControlEvent::DragExit | ControlEvent::TouchUpInside |
                ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
        holder->addChild(button);
    }
    void TearDown() override {
        // The button's targets are not retained: let it go before the recorder.
        holder->removeFromParent();
        ScreenTest::TearDown();
    }

    reef::Node* holder = nullptr;
    ScrolButton* button = nullptr;
    EventRecorder recorder;
    Finger finger;
};

TEST_F(ScrolButtonTest, ClaimsOnlyTouchesStrictlyInsideAVisibleButton) {
    struct Case {
        const char* what;
        reef::Point at;
        bool buttonVisible, parentVisible, enabled;
        bool claimed;
    };
    // The edges themselves do not count as inside: x = 250 and y = 230 lie exactly on the border
    // and are refused, while (250.5, 170.5) is claimed. A disabled button still claims its touch;
    // a hidden button or parent does not.
    const Case cases[] = {
        {"middle", {300, 200}, true, true, true, true},
        {"just inside a corner", {250.5f, 170.5f}, true, true, true, true},
        {"left edge", {250, 200}, true, true, true, false},
        {"top edge", {300, 230}, true, true, true, false},
        {"outside", {360, 200}, true, true, true, false},
        {"hidden button", {300, 200}, false, true, true, false},
        {"hidden parent", {300, 200}, true, false, true, false},
        {"disabled", {300, 200}, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->setVisible(c.buttonVisible);
        holder->setVisible(c.parentVisible);
        button->setEnabled(c.enabled);
        finger.down(c.at);
        EXPECT_EQ(button->isHighlighted(), c.claimed);
        finger.up();
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrolButtonTest, SharesItsTouchesWithTheListBeneath) {
    auto* beneath = screen_test::TouchRecorder::create();
    // Order -1 puts the recorder under the button, so it sees the touch only if the button lets it
    // through.
    scene->addChild(beneath, -1);
    finger.tap({300, 200});
    EXPECT_EQ(recorder.count(ControlEvent::TouchUpInside), 1u);
    EXPECT_EQ(beneath->began, 1);
    EXPECT_EQ(beneath->ended, 1);
}

TEST_F(ScrolButtonTest, TapWithinFivePointsFiresOnceAndADragNothing) {
    struct Case {
        reef::Point moveBy;
        bool fires;
    };
    // The limit is the straight-line distance, five included: (3, 4) is exactly 5 points away and
    // fires, while (4, 4) is about 5.66 and does not, although neither axis moved more than 4.
    const Case cases[] = {{{3, 0}, true}, {{3, 4}, true}, {{4, 4}, false}, {{30, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveBy.x << "," << c.moveBy.y);
        // Button and recorder are shared by the cases, so earlier events must go before the totals
        // are compared.
        recorder.events.clear();
        testing_support::LogCapture log;
        finger.down({300, 200});
        finger.moveTo(reef::Point{300, 200} + c.moveBy);
        EXPECT_FALSE(button->isHighlighted()) << "any move drops the highlight";
        finger.up();

        EXPECT_EQ(recorder.count(ControlEvent::TouchUpInside), c.fires ? 1u : 0u);
        EXPECT_EQ(recorder.events.size(), c.fires ? 1u : 0u) << "no touch-down or drag events";
        std::vector<std::string> expected = {"ScrolButton::ccTouchEnded"};
        if (c.fires)
            expected.push_back("ScrolButton::ccTouchEnded isMove:false");
        EXPECT_EQ(log.lines(), expected);
    }
}

TEST_F(ScrolButtonTest, TapThatEndsOffTheButtonSendsTouchUpOutside) {
    // The right edge is at 350. Moving from 348 to 352 crosses it but covers only 4 points, so the
    // touch still counts as a tap and only its end point decides the event.
    finger.down({348, 200});
    finger.moveTo({352, 200});
    finger.up();
    EXPECT_EQ(recorder.events, std::vector<ControlEvent>{ControlEvent::TouchUpOutside});
}

TEST_F(ScrolButtonTest, CancelledDragDoesNotSpoilTheNextTap) {
    finger.down({300, 200});
    finger.moveTo({340, 200});
    EXPECT_TRUE(button->isMoved());
    finger.cancel();
    EXPECT_EQ(recorder.events, std::vector<ControlEvent>{ControlEvent::TouchCancel});

    finger.tap({300, 200});
    EXPECT_EQ(recorder.count(ControlEvent::TouchUpInside), 1u);
}

}  // namespace
