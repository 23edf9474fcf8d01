// The gallery's tap-target check on small hand-made screens: each kind of fault is found
// (a button over another, a button partly off the frame), and what a player cannot reach
// (hidden, disabled, under an open dialog) is left alone.
#include "App/Startup/TapTargets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/ui/Menu.h"
#include "reef/ui/MenuItem.h"

namespace {

const reef::Size kFrame{1024, 472};

class TapTargetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = reef::Layer::create();
        menu = reef::Menu::create();
        menu->setPosition({0, 0});
        screen->addChild(menu);
    }
    reef::MenuItem* button(const char* words, reef::Point at, reef::Node* parent = nullptr) {
        reef::MenuItem* item = reef::MenuItem::create();
        item->setContentSize({100, 60});
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(at);
        item->addChild(reef::LabelTTF::create(words, "", 20));
        (parent ? parent : menu)->addChild(item);
        return item;
    }
    std::vector<std::string> misfits() const { return TapTargets::misfitsIn(screen, kFrame); }

    reef::Layer* screen = nullptr;
    reef::Menu* menu = nullptr;
};

TEST_F(TapTargetsTest, ButtonsApartAndInsideTheFrameAreFine) {
    button("exit", {960, 432});
    button("freeze", {960, 316});
    EXPECT_EQ(misfits(), std::vector<std::string>{});
}

TEST_F(TapTargetsTest, AButtonOverAnotherIsNamedWithBoth) {
    button("exit", {960, 432});
    button("freeze", {960, 420});  // the skill column at a phone's height, before its mend
    EXPECT_EQ(misfits(), std::vector<std::string>{"\"exit\" overlaps \"freeze\""});
}

TEST_F(TapTargetsTest, AButtonPartlyOffTheFrameLeavesIt) {
    button("close", {924, 448});  // 30 points of it above a 472-point frame
    EXPECT_EQ(misfits(), std::vector<std::string>{"\"close\" leaves the frame"});
}

TEST_F(TapTargetsTest, WhatAPlayerCannotReachIsLeftAlone) {
    button("hidden", {500, 200})->setVisible(false);
    button("display only", {500, 200})->setEnabled(false);
    button("shown", {500, 200});
    EXPECT_EQ(misfits(), std::vector<std::string>{});

    // An open dialog dims the screen: only its own buttons count.
    reef::Layer* dialog = reef::Layer::create();
    screen->addChild(dialog);
    dialog->addChild(ModularLayer::create());
    reef::Menu* dialogMenu = reef::Menu::create();
    dialogMenu->setPosition({0, 0});
    dialog->addChild(dialogMenu);
    button("confirm", {520, 210}, dialogMenu);
    EXPECT_EQ(misfits(), std::vector<std::string>{}) << "the battle's button under the shade";
    button("cancel", {540, 220}, dialogMenu);
    EXPECT_EQ(misfits(), std::vector<std::string>{"\"confirm\" overlaps \"cancel\""});
}

TEST_F(TapTargetsTest, ASkillButtonsOwnSmallShadeDimsNothing) {
    // A running skill's button keeps touches off itself with a modal layer of its size.
    reef::MenuItem* skill = button("freeze", {960, 316});
    ModularLayer* shade = ModularLayer::create();
    shade->setContentSize({100, 100});
    skill->addChild(shade);
    button("exit", {960, 432});
    button("freeze again", {960, 330});
    EXPECT_EQ(misfits(), std::vector<std::string>{"\"freeze\" overlaps \"freeze again\""})
        << "the whole screen is still checked";
}

}  // namespace
