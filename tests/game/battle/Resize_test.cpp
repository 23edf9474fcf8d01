// A resized window: the design size follows the frame (1024 points wide), and the
// battle and the title lay their file's parts out again at the new edges without
// losing what play has done. The taps land where a player sees the buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "App/Services/Sound.h"
#include "Core/Fish.h"
#include "OverScreens.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/SettingsLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "reef/scene/LayerColor.h"
#include "reef/ui/MenuItem.h"
#include "reef/ui/MenuItemImage.h"

namespace {

constexpr float kPhoneHeight = 1024.0f * 1080 / 2340;

class ResizeTest : public OverScreensTest {
protected:
    void SetUp() override {
        OverScreensTest::SetUp();
        director->setDesignResolutionSize(1024, 0, reef::ResolutionPolicy::FixedWidth);
    }

    /// The window becomes `width` x `height` pixels, as a resize tells the director (the new
    /// layout is there at once, before the next frame).
    void resize(float width, float height) { director->setFrameSize({width, height}); }

    static reef::Point world(reef::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(ResizeTest, TheBattleKeepsItsStateAndItsEdgesFollowTheWindow) {
    enterQuietBattle();
    ASSERT_NE(spawnFish(), nullptr);
    setCoins(1234);
    run(0.5f);
    size_t fishes = battle->getFishes().size();
    reef::Point fishAt = battle->getFishes().at(0)->getPosition();
    int cannonIndex = battle->getCannon()->getCannonIndex();
    reef::Point cannonAt = world(battle->getCannon());
    reef::Point lingquAt = world(battle->getLingquButton());
    reef::Point titleAt = world(battle->getStageNameLabel());

    resize(2340, 1080);
    EXPECT_FLOAT_EQ(director->getWinSize().height, kPhoneHeight);
    EXPECT_EQ(battle->getFishes().size(), fishes) << "no fish lost";
    EXPECT_EQ(battle->getFishes().at(0)->getPosition(), fishAt) << "a fish swims on where it was";
    EXPECT_EQ(profile()->getScore(), 1234);
    EXPECT_EQ(battle->getCannon()->getCannonIndex(), cannonIndex);
    EXPECT_EQ(world(battle->getCannon()), cannonAt) << "the cannon stays on the bottom edge";
    float shift = kPhoneHeight - 768;
    EXPECT_NEAR(world(battle->getLingquButton()).y, lingquAt.y + shift, 1e-3)
        << "the chest follows the top edge";
    EXPECT_NEAR(world(battle->getStageNameLabel()).y, titleAt.y + shift, 1e-3);
    EXPECT_NEAR(battle->getContentSize().height, kPhoneHeight, 1e-3) << "the screen fills it";

    // The buttons are where they are drawn: the exit button's spot asks whether to leave.
    screen_test::Finger().tap({980, kPhoneHeight - 40});
    testing_support::stepFrames(1);
    EXPECT_NE(battle->getConfirmLayer(), nullptr);
}

TEST_F(ResizeTest, BackAndForthEndsWhereItBegan) {
    enterQuietBattle();
    reef::Point lingquAt = world(battle->getLingquButton());
    resize(2340, 1080);
    resize(800, 480);
    resize(1024, 768);
    EXPECT_NEAR(world(battle->getLingquButton()).x, lingquAt.x, 1e-3);
    EXPECT_NEAR(world(battle->getLingquButton()).y, lingquAt.y, 1e-3);
    screen_test::Finger().tap({912, 768 - 40});
    testing_support::stepFrames(1);
    EXPECT_NE(panelOver<SettingsLayer>(battle), nullptr) << "the gear is under its spot again";
}

TEST_F(ResizeTest, AnOpenSettingsPanelStaysCentredAndItsShadeCoversTheNewFrame) {
    resize(2340, 1080);
    enterQuietBattle();
    battle->setGameLayerSel(nullptr);
    SettingsLayer* panel = panelOver<SettingsLayer>(battle);
    ASSERT_NE(panel, nullptr);
    run(0.5f);
    resize(1024, 768);  // taller: the shade must reach the new top
    EXPECT_NEAR(panel->getContentSize().height, 768, 1e-3);
    auto buttons = screen_test::nodesOf<reef::MenuItemImage>(panel);
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_NEAR(world(buttons[0]).y, 768 / 2 + 30, 1e-3) << "the music switch, centred";
    screen_test::Finger().tap({980, 768 - 40});  // the exit button, under the shade
    testing_support::stepFrames(1);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr) << "the shade took the tap";
    screen_test::Finger().tap(world(buttons[4]));
    testing_support::stepFrames(1);
    EXPECT_EQ(panelOver<SettingsLayer>(battle), nullptr) << "the close button at its new spot";
}

TEST_F(ResizeTest, TheTitleLaysOutAgainWithItsStageListStillOpen) {
    IntroLayer* title = enterTitle();
    ASSERT_NE(title, nullptr);
    title->onFastStart(nullptr);
    run(0.5f);

    resize(2340, 1080);
    EXPECT_TRUE(title->isStageListOpen());
    EXPECT_NEAR(title->getContentSize().height, kPhoneHeight, 1e-3);
    reef::Point userIdAt = world(title->getUserId());
    EXPECT_NEAR(userIdAt.y, kPhoneHeight - 40, 1e-3) << "the user id stays at the top";
    title->closeClick(nullptr);
    run(0.5f);
    screen_test::Finger().tap({1024 - 44, kPhoneHeight - 40});
    testing_support::stepFrames(1);
    EXPECT_NE(panelOver<SettingsLayer>(title), nullptr) << "the title's gear at its new spot";
}

/// A panel of each kind the title and the battle open, made afresh (not yet added).
struct PanelKind {
    const char* name;
    reef::Node* (*make)(GameLayer* battle);
};

void PrintTo(const PanelKind& kind, std::ostream* out) {
    *out << kind.name;
}

const PanelKind kPanelKinds[] = {
    {"hourly", [](GameLayer*) -> reef::Node* { return LingquLayer::createLingquLayer(); }},
    {"missions",
     [](GameLayer* battle) -> reef::Node* {
         return MissionLayer::createMissionLayer(battle, false);
     }},
    {"unlock",
     [](GameLayer* battle) -> reef::Node* { return UnlockLayer::createUnlockLayer(battle); }},
    {"outOfCoins", [](GameLayer*) -> reef::Node* { return EmptyLayer::createEmptyLayer(); }},
    {"stageResult", [](GameLayer*) -> reef::Node* { return StageLayer::createStageLayer(); }},
    {"leave",
     [](GameLayer*) -> reef::Node* {
         return ConfirmLayer::createConfirmLayer(ConfirmLeaveBattle);
     }},
    {"checkIn",
     [](GameLayer*) -> reef::Node* { return DayCheckLayer::createDayCheckLayer(0, false); }},
    {"quit", [](GameLayer*) -> reef::Node* { return ExitLayer::createExitLayer(); }},
    {"settings", [](GameLayer*) -> reef::Node* { return SettingsLayer::createSettingsLayer(); }},
};

class PanelResizeTest : public ResizeTest, public testing::WithParamInterface<PanelKind> {
protected:
    /// The panel made and shown over the battle, its opening animation over.
    reef::Node* open() {
        reef::Node* panel = GetParam().make(battle);
        EXPECT_NE(panel, nullptr);
        if (panel)
            battle->addChild(panel);
        run(1.0f);
        return panel;
    }

    /// Where the panel's shades and tap targets are, and how large: what a player sees of it.
    static std::vector<reef::Rect> placesOf(reef::Node* panel) {
        std::vector<reef::Rect> places;
        auto add = [&places](reef::Node* node) {
            reef::Point at = world(node);
            places.push_back({at.x, at.y, node->getContentSize().width * node->getScaleX(),
                              node->getContentSize().height * node->getScaleY()});
        };
        for (auto* shade : screen_test::nodesOf<reef::LayerColor>(panel))
            add(shade);
        for (auto* button : screen_test::nodesOf<reef::MenuItem>(panel))
            add(button);
        return places;
    }
};

// A panel open while the window changes shape is laid out as one opened at the new shape:
// centred, its shade all over the frame, its buttons where they are drawn.
TEST_P(PanelResizeTest, AnOpenPanelEndsLaidOutAsOneOpenedAtTheNewShape) {
    resize(2340, 1080);
    enterQuietBattle();
    reef::RefPtr<reef::Node> resized = reef::RefPtr<reef::Node>::retain(open());
    ASSERT_NE(resized, nullptr);
    resize(1024, 768);
    std::vector<reef::Rect> after = placesOf(resized.get());
    resized->removeFromParentAndCleanup(true);
    reef::Node* fresh = open();
    ASSERT_NE(fresh, nullptr);
    std::vector<reef::Rect> expected = placesOf(fresh);

    ASSERT_EQ(after.size(), expected.size());
    ASSERT_FALSE(after.empty()) << "a panel shows a shade or a button";
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].origin.x, expected[i].origin.x, 1e-2) << "part " << i;
        EXPECT_NEAR(after[i].origin.y, expected[i].origin.y, 1e-2) << "part " << i;
        EXPECT_NEAR(after[i].size.width, expected[i].size.width, 1e-2) << "part " << i;
        EXPECT_NEAR(after[i].size.height, expected[i].size.height, 1e-2) << "part " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelResizeTest, testing::ValuesIn(kPanelKinds),
                         [](const testing::TestParamInfo<PanelKind>& kind) {
                             return std::string(kind.param.name);
                         });

}  // namespace
