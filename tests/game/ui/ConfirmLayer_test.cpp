/*
 * Opens the confirmation dialog over a battle layer, presses its two buttons and checks what is
 * left running. The fixture plays the part of the battle's exit button: it stores the dialog in
 * the battle and adds it as a child, and a press then has to undo both. Closing keeps the scene,
 * while confirming replaces it through a fade, but only for some types and only when the dialog
 * belongs to the battle.
 */
#include "Ui/Battle/ConfirmLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "Ui/Battle/GameLayer.h"
#include "reef/scene/TransitionFade.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using screen_test::Finger;

class ConfirmLayerTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        battle = GameLayer::create();
        scene->addChild(battle);
    }
    /// What the battle's exit button does: open the dialog unless one is open.
    ConfirmLayer* openDialog(ConfirmLayerType type = ConfirmLeaveBattle) {
        if (battle->getConfirmLayer())
            return nullptr;
        ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(type);
        // Both steps are needed: the stored pointer is what the guard above reads, and the child
        // link puts the dialog on the screen where it can be tapped.
        battle->setConfirmLayer(dialog);
        battle->addChild(dialog);
        testing_support::stepFrames(30);
        return dialog;
    }
    /// Taps the dialog's button: 0 close, 1 confirm.
    void press(ConfirmLayer* dialog, int button) {
        auto buttons = screen_test::nodesOf<reef::MenuItemImage>(dialog);
        ASSERT_EQ(buttons.size(), 2u);
        Finger().tap(screen_test::worldCentre(buttons[button]));
    }

    GameLayer* battle = nullptr;
};

TEST_F(ConfirmLayerTest, AsksTheQuestionOfItsType) {
    struct Case {
        int type;
        const char* text;
    };
    const Case cases[] = {
        {0, "确认退出当前场景？"},
        {1, "当前任务还未完成，是否退出？"},
        {7, "确认退出？"},  // the scene file's own text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The dialogs are never added to a scene, so the question must be in place when
        // createConfirmLayer returns.
        ConfirmLayer* dialog =
            ConfirmLayer::createConfirmLayer(static_cast<ConfirmLayerType>(c.type));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getType(), c.type);
        ASSERT_NE(dialog->getInfo(), nullptr);
        EXPECT_EQ(dialog->getInfo()->getString(), c.text);
    }
}

TEST_F(ConfirmLayerTest, CloseReturnsToTheBattleWhichCanOpenANewOne) {
    testing_support::LogCapture log;
    ConfirmLayer* first = openDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(openDialog(), nullptr) << "one at a time";

    press(first, 0);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    EXPECT_EQ(battle->getChildrenCount(), 0u);
    // The destructor's log line shows that the dialog was destroyed and not just detached, so
    // first must not be used from here on.
    EXPECT_EQ(log.count("~ConfirmLayer"), 1u);

    // Opens only if closing the first dialog also cleared the battle's pointer; otherwise the
    // guard returns null.
    ConfirmLayer* second = openDialog(ConfirmLeaveUnfinishedMission);
    ASSERT_NE(second, nullptr);
    press(second, 0);
    EXPECT_EQ(buttonSounds(), 2u);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    testing_support::stepFrames(30);
    EXPECT_EQ(director->getRunningScene(), scene) << "closing never leaves the battle";
}

struct ConfirmCase {
    int type;
    bool leaves;
};

// Adds the parameter to the plain fixture, so the cases below share its SetUp, openDialog and
// press.
class ConfirmLayerConfirm : public ConfirmLayerTest,
                            public testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmLayerConfirm, LeavesTheBattleThroughAFadeForTheLeaveTypes) {
    ConfirmLayer* dialog = openDialog(static_cast<ConfirmLayerType>(GetParam().type));
    ASSERT_NE(dialog, nullptr);
    press(dialog, 1);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_EQ(battle->getChildrenCount(), 0u);
    // Two frames in, the running scene is the fade itself for types 0 and 1. Type 5 only loses its
    // dialog and stays on the old scene.
    testing_support::stepFrames(2);
    EXPECT_EQ(dynamic_cast<reef::TransitionFade*>(director->getRunningScene()) != nullptr,
              GetParam().leaves);
    testing_support::stepFrames(30);
    EXPECT_EQ(director->getRunningScene() != scene, GetParam().leaves);
}

INSTANTIATE_TEST_SUITE_P(Types, ConfirmLayerConfirm,
                         testing::Values(ConfirmCase{0, true}, ConfirmCase{1, true},
                                         ConfirmCase{5, false}),
                         [](const testing::TestParamInfo<ConfirmCase>& param) {
                             // Gives the cases readable names such as Type0 and Type5; gtest needs
                             // them unique and without punctuation.
                             return "Type" + std::to_string(param.param.type);
                         });

TEST_F(ConfirmLayerTest, OverAnotherScreenTheButtonsOnlyCloseTheDialog) {
    // The parent here is the scene, not the battle, and that alone turns the confirm button into a
    // plain close.
    ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(ConfirmLeaveBattle);
    scene->addChild(dialog);
    testing_support::stepFrames(30);
    press(dialog, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the battle layer is left";
    testing_support::stepFrames(30);
    EXPECT_EQ(director->getRunningScene(), scene);
}

}  // namespace
