/*
 * Puts a ModularLayer, bare or as part of a confirm dialog or toast, over a recording layer and
 * taps both on and beside it. A tap that raises the recorder's count got past the layer; one that
 * leaves it unchanged was swallowed. The tests share the recorder, the finger and the running
 * scene set up by the fixture, and the count keeps growing through a test, so each expectation
 * builds on the taps before it.
 */
#include "Ui/Toolkit/ModularLayer.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using screen_test::Finger;
using screen_test::TouchRecorder;

class ModularLayerTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        // The base SetUp creates the running scene, so it has to come before the recorder is added
        // to it.
        ScreenTest::SetUp();
        beneath = TouchRecorder::create();
        scene->addChild(beneath);
    }
    /// Lets the dialog's opening animation end.
    static void settle() { testing_support::stepFrames(30); }

    TouchRecorder* beneath = nullptr;
    Finger finger;
};

TEST_F(ModularLayerTest, SwallowsTouchesInsideItsRectangleOnly) {
    reef::Node* holder = reef::Node::create();
    holder->setPosition(100, 100);
    ModularLayer* modal = ModularLayer::create();
    modal->setContentSize({200, 100});
    modal->setPosition(50, 0);
    holder->addChild(modal);
    scene->addChild(holder);

    // The offsets of holder and layer add up, so the layer covers x 150 to 350 and y 100 to 200 in
    // world points. Both edges belong to it: 350 and 200 are swallowed, 149 and 201 are not.
    struct Case {
        reef::Point at;
        bool swallowed;
    };
    const Case cases[] = {
        {{250, 150}, true},   // the middle
        {{150, 100}, true},   // the bottom-left corner
        {{350, 200}, true},   // the top-right corner
        {{149, 150}, false},  // just left of it
        {{250, 201}, false},  // just above it
        {{100, 100}, false},  // the holder's origin, outside the layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // The recorder is never reset between cases, so only the difference made by this tap
        // counts.
        const int before = beneath->began;
        finger.tap(c.at);
        EXPECT_EQ(beneath->began - before, c.swallowed ? 0 : 1);
    }
}

TEST_F(ModularLayerTest, HiddenLayerOrHiddenParentBlocksNothing) {
    reef::Node* holder = reef::Node::create();
    ModularLayer* modal = ModularLayer::create();
    // Neither node is moved, so the tap at (100, 100) lies well within the 400-point square each
    // time and only visibility decides.
    modal->setContentSize({400, 400});
    holder->addChild(modal);
    scene->addChild(holder);

    modal->setVisible(false);
    finger.tap({100, 100});
    EXPECT_EQ(beneath->began, 1);

    modal->setVisible(true);
    holder->setVisible(false);
    finger.tap({100, 100});
    EXPECT_EQ(beneath->began, 2);

    holder->setVisible(true);
    finger.tap({100, 100});
    EXPECT_EQ(beneath->began, 2) << "shown again, it blocks again";
}

TEST_F(ModularLayerTest, DialogButtonGetsItsTouchWhileTheRestOfTheDialogIsSwallowed) {
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(ConfirmLeaveBattle);
    ASSERT_NE(dialog, nullptr);
    // The battle is given the dialog both as its confirm layer and as a child; closing has to undo
    // both, which is checked below.
    battle->setConfirmLayer(dialog);
    battle->addChild(dialog);
    settle();

    // The panel's text, and the far corner of the shaded screen.
    finger.tap(screen_test::worldCentre(dialog->getInfo()));
    finger.tap({5, 5});
    EXPECT_EQ(beneath->began, 0);
    EXPECT_EQ(dialog->getParent(), battle);

    // The count is asserted before indexing, so a dialog without its two buttons stops the test
    // here.
    auto buttons = screen_test::nodesOf<reef::MenuItemImage>(dialog);
    ASSERT_EQ(buttons.size(), 2u);
    finger.tap(screen_test::worldCentre(buttons[0]));  // close
    // The closing tap itself must not reach the screen beneath, even though the dialog is gone
    // afterwards.
    EXPECT_EQ(beneath->began, 0);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    EXPECT_EQ(battle->getChildrenCount(), 0u);

    finger.tap({5, 5});
    EXPECT_EQ(beneath->began, 1) << "with the dialog gone touches reach the screen again";
}

TEST_F(ModularLayerTest, ToastBlocksItsPlateAndLetsTheRestOfTheScreenThrough) {
    TipsLayer* toast = TipsLayer::createTipsLayer();
    ASSERT_NE(toast, nullptr);
    toast->getInfo()->setString("金币不足！");
    scene->addChild(toast);
    testing_support::stepFrames(30);

    // The text's centre stands for the plate, while (100, 100) is a point the plate does not
    // cover.
    finger.tap(screen_test::worldCentre(toast->getInfo()));
    EXPECT_EQ(beneath->began, 0);
    finger.tap({100, 100});
    EXPECT_EQ(beneath->began, 1);
}

}  // namespace
