/*
 * Drives a Menu with scripted touches and checks which item is selected, which callback runs and
 * whether the touch passes on to handlers behind. A touch is hit-tested in the menu's own space,
 * selection follows the finger, and lifting it activates the item underneath. The fixture puts two
 * items in a menu under a holder layer, and the callbacks append names to a shared list that the
 * tests compare. A second fixture checks how MenuItemSprite picks the one picture to show for its
 * state.
 */
#include "reef/ui/Menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "reef/scene/Layer.h"
#include "reef/ui/MenuItemSprite.h"

namespace {

using reef::Menu;
using reef::MenuItem;
using reef::Point;
using ui_testing::Finger;

class MenuTest : public ui_testing::StageTest {
protected:
    // The left item covers x 50 to 150 and the right one x 250 to 350, both y 75 to 125. The tests
    // choose their touch points from these ranges.
    void SetUp() override {
        StageTest::SetUp();
        holder = reef::Layer::create();
        scene->addChild(holder);
        left = makeItem("left", {100, 100});
        right = makeItem("right", {300, 100});
        menu = Menu::createWithItems({left, right});
        holder->addChild(menu);
        testing_support::stepFrames(1);  // only the tree holds the nodes now
    }

    /// A 100 x 50 item centred on `at` that records its activation.
    MenuItem* makeItem(const std::string& name, Point at) {
        // The callback captures the fixture, so an item made here must not be activated after the
        // test object is gone.
        MenuItem* item = MenuItem::create([this, name](reef::Ref*) { activated.push_back(name); });
        item->setContentSize({100, 50});
        item->setPosition(at);
        return item;
    }

    reef::Layer* holder = nullptr;
    Menu* menu = nullptr;
    MenuItem* left = nullptr;
    MenuItem* right = nullptr;
    std::vector<std::string> activated;
    Finger finger;
};

TEST_F(MenuTest, SelectsTheItemUnderTheTouchAndActivatesItWhenTheFingerLifts) {
    finger.down({110, 90});
    EXPECT_TRUE(left->isSelected());
    EXPECT_FALSE(right->isSelected());
    EXPECT_TRUE(activated.empty());
    finger.up();
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheItemUnderItAtTheEndIsActivated) {
    finger.down({100, 100});
    finger.moveTo({200, 100});  // between the items
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    finger.moveTo({320, 110});
    EXPECT_TRUE(right->isSelected());
    finger.up();
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, FingerLiftedAwayFromEveryItemActivatesNothing) {
    finger.down({100, 100});
    // Same x as the left item but far above its top edge at 125, so the finger ends on no item.
    finger.moveTo({100, 400});
    finger.up();
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, CancelledTouchUnselectsWithoutActivating) {
    finger.down({100, 100});
    finger.cancel();
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(activated.empty());
    // A fresh tap shows that the cancelled touch did not leave the menu busy with it.
    finger.tap({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuTest, ItemsAreHitInTheMenusSpace) {
    menu->setAnchorPoint({0, 0});  // scale about the bottom left
    menu->setPosition(500, 300);
    menu->setScale(2);
    // In menu space this point is ((100 - 500) / 2, (100 - 300) / 2) = (-200, -100), which is on
    // no item. It would hit the left item if the menu's transform were ignored.
    finger.tap({100, 100});
    EXPECT_TRUE(activated.empty());
    // The right item's centre (300, 100) lands at (1100, 500) in the world.
    finger.tap({500 + 2 * 300, 300 + 2 * 100});
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, TouchesNothingThatIsDisabledOrHidden) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"item disabled", [this] { left->setEnabled(false); }},
        {"item hidden", [this] { left->setVisible(false); }},
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"menu's parent hidden", [this] { holder->setVisible(false); }},
        {"menu disabled", [this] { menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so its count starts again and must come to exactly one.
        ui_testing::Backstop behind(0);
        c.apply();
        finger.tap({100, 100});
        EXPECT_TRUE(activated.empty());
        EXPECT_FALSE(left->isSelected());
        EXPECT_EQ(behind.began, 1) << "an unclaimed touch passes on";
        // Undoes whichever change the case made, without knowing which it was. The cases share one
        // menu, so a leftover hidden or disabled node would make the later ones pass for the wrong
        // reason.
        for (reef::Node* node : {static_cast<reef::Node*>(left), static_cast<reef::Node*>(menu),
                                 static_cast<reef::Node*>(holder)}) {
            node->setVisible(true);
        }
        left->setEnabled(true);
        menu->setEnabled(true);
    }
}

TEST_F(MenuTest, SwallowsTheTouchesItClaimsAtMenuPriority) {
    ui_testing::Backstop before(reef::kMenuTouchPriority - 1);
    ui_testing::Backstop screen(0);
    auto* dispatcher = reef::Director::getInstance()->getTouchDispatcher();
    // Registered again with a last argument of false so that this handler sees the touch without
    // swallowing it. Otherwise the tap would not get as far as the menu.
    dispatcher->removeDelegate(&before);
    dispatcher->addTargetedDelegate(&before, reef::kMenuTouchPriority - 1, false);

    finger.tap({100, 100});
    EXPECT_EQ(before.began, 1) << "a handler of lower priority is asked first";
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    EXPECT_EQ(screen.began, 0) << "the claimed touch is swallowed";

    finger.tap({700, 700});
    EXPECT_EQ(screen.began, 1) << "a touch on no item passes on";
}

TEST_F(MenuTest, HandlerMayRemoveTheWholeMenu) {
    bool removed = false;
    // The hardest order for the menu: the item leaves first, then the holder takes the menu away
    // while the menu is still delivering the touch.
    left->setCallback([&](reef::Ref* sender) {
        auto* item = static_cast<MenuItem*>(sender);
        item->removeFromParent();
        holder->removeFromParent();  // the menu and the other item go with it
        removed = true;
        item->setPosition(1, 1);  // the sender is still alive
    });
    finger.tap({100, 100});
    testing_support::stepFrames(2);
    EXPECT_TRUE(removed);
    // The test has no expectation here beyond surviving the tap. Since the tree was the sole
    // owner, the fixture's node pointers must not be used from this point on.
    finger.tap({100, 100});
}

TEST_F(MenuTest, TargetAndSelectorReceiveTheItemAsSender) {
    struct Screen : reef::Ref {
        void onPress(reef::Ref* sender) { senders.push_back(sender); }
        std::vector<reef::Ref*> senders;
    };
    // adopt takes over the reference that new created, so the target is freed when this pointer
    // goes. It has to outlive the tap, which calls into it.
    reef::RefPtr<Screen> target = reef::RefPtr<Screen>::adopt(new Screen());
    right->setTarget(target.get(), reef::menuSelector(&Screen::onPress));
    finger.tap({300, 100});
    EXPECT_EQ(target->senders, std::vector<reef::Ref*>{right});
}

TEST_F(MenuTest, MenuLeavingMidPressTakesTouchesAgainWhenBack) {
    // Without this reference the removal below would drop the last one and destroy the menu.
    auto keep = reef::RefPtr<Menu>::retain(menu);
    finger.down({100, 100});
    menu->removeFromParentAndCleanup(false);
    EXPECT_FALSE(left->isSelected());
    holder->addChild(menu);
    // The first finger is still down, so a second one with its own id makes the new press. The
    // menu must have forgotten the first touch to accept it.
    Finger other(2);
    other.tap({300, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    // Covers x 70 to 170, so the tap at x = 110 lies on this item and on the left one. The higher
    // child order of 1 decides.
    MenuItem* over = makeItem("over", {120, 100});
    menu->addChild(over, 1);
    finger.tap({110, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"over"});
}

// --- MenuItemSprite ---

class MenuItemSpriteTest : public ui_testing::StageTest {
protected:
    static reef::Node* image(reef::Size size) {
        reef::Node* node = reef::Node::create();
        node->setContentSize(size);
        return node;
    }
};

TEST_F(MenuItemSpriteTest, ShowsThePictureOfItsState) {
    reef::Node* normal = image({80, 40});
    reef::Node* pressed = image({80, 40});
    reef::Node* disabled = image({80, 40});
    auto* item = reef::MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(item->getContentSize(), (reef::Size{80, 40}));

    struct Step {
        const char* what;
        std::function<void()> apply;
        reef::Node* shown;
    };
    // The steps build on each other: "released" needs the press before it and "enabled again"
    // needs the disabling. Keep their order.
    const Step steps[] = {
        {"normal", [] {}, normal},
        {"pressed", [&] { item->selected(); }, pressed},
        {"released", [&] { item->unselected(); }, normal},
        {"disabled", [&] { item->setEnabled(false); }, disabled},
        {"enabled again", [&] { item->setEnabled(true); }, normal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        EXPECT_EQ(item->getDisplayedImage(), step.shown);
        // Exactly one picture may be visible, so a state change has to hide the old one as well as
        // show the new one.
        for (reef::Node* node : {normal, pressed, disabled})
            EXPECT_EQ(node->isVisible(), node == step.shown);
    }
}

TEST_F(MenuItemSpriteTest, MissingPicturesFallBackToTheNormalOne) {
    reef::Node* normal = image({80, 40});
    // The selected picture is null and the disabled one is left out, so both states have to use
    // the normal picture.
    auto* item = reef::MenuItemSprite::create(normal, nullptr);
    item->selected();
    EXPECT_EQ(item->getDisplayedImage(), normal);
    item->setEnabled(false);
    EXPECT_EQ(item->getDisplayedImage(), normal);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuItemSpriteTest, DisabledPictureSetLaterIsShownAlone) {
    // A week cell: the day's frame becomes the disabled picture and the item is disabled.
    reef::Node* normal = image({80, 40});
    auto* item = reef::MenuItemSprite::create(normal, image({80, 40}));
    reef::Node* day = image({80, 40});
    item->setDisabledImage(day);
    item->setEnabled(false);
    EXPECT_EQ(item->getDisplayedImage(), day);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(day->getParent(), item);
}

TEST_F(MenuItemSpriteTest, PictureWithAParentIsRefused) {
    reef::Node* normal = image({80, 40});
    auto* first = reef::MenuItemSprite::create(normal, nullptr);
    // Capturing starts after the first item is made, so the single expected line comes from the
    // second creation.
    testing_support::LogCapture log;
    auto* second = reef::MenuItemSprite::create(normal, nullptr);
    EXPECT_EQ(second->getNormalImage(), nullptr);
    // The refused picture stays with its first owner instead of being moved.
    EXPECT_EQ(normal->getParent(), first);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
