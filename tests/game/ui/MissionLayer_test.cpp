/*
 * Checks the panel that shows a stage's two missions as cards, with their progress, fish and
 * reward, and how it closes. The fixture gives a battle fixed mission targets, and open() writes
 * the progress into the profile before it creates the panel. The cards show one mission at a time
 * as under way: the second stays grey until the first has reached its target. The last tests step
 * frames to follow the automatic close, which runs when the panel was created with autoClose set.
 */
#include "Ui/Screens/MissionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Data/StageInfo.h"
#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using front_end_test::shownNumber;

/// The mission card in a holder.
reef::Node* cardIn(reef::Node* holder) {
    return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
}

// A missing card or label gives "(no label)", so the comparison fails with a readable text and
// nothing is dereferenced.
std::string labelOf(reef::Node* card, int tag) {
    auto* label = card ? dynamic_cast<reef::LabelTTF*>(card->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "(no label)";
}

/// Which of its three looks a card shows: "finish" puts up the check mark (tag 4), "nomal"
/// greys the card picture (tag 0), "select" shows it bright.
std::string lookOfCard(reef::Node* card) {
    if (!card)
        return "(no card)";
    // The check mark decides first: a finished card is reported as such whatever the colour of its
    // picture.
    reef::Node* check = card->getChildByTag(4);
    if (check && check->isVisible())
        return "finish";
    auto* picture = dynamic_cast<reef::Sprite*>(card->getChildByTag(0));
    // An untinted picture has a red value of 255, so anything lower means it has been greyed.
    return picture && picture->getColor().r < 255 ? "nomal" : "select";
}

class MissionLayerTest : public front_end_test::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        battle = GameLayer::create();
        scene->addChild(battle);
        reachStage(2);
        // A reference into the battle, so the assignments below change the stage the battle itself
        // uses, which the panel then shows.
        StageInfo& stage = battle->getStageInfo();
        stage = StageInfo::load("2", director->getWinSize());
        // Fixed targets replace those loaded for stage 2, so the expected "3/10" and "0/5" do not
        // change when the stage table does.
        stage.quest1Num = 10;
        stage.quest2Num = 5;
    }
    MissionLayer* open(int progress1, int progress2, bool autoClose = false) {
        // Progress must be in the profile before the panel is created, since the cards are filled
        // from it.
        profile()->setQuest1Number(progress1);
        profile()->setQuest2Number(progress2);
        MissionLayer* panel = MissionLayer::createMissionLayer(battle, autoClose);
        if (panel) {
            battle->addChild(panel);
            testing_support::stepFrames(2);
        }
        return panel;
    }

    GameLayer* battle = nullptr;
};

TEST_F(MissionLayerTest, MissionOneUnderWay) {
    MissionLayer* panel = open(3, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shownNumber(panel->getJinbishu()), "110");
    reef::Node* first = cardIn(panel->getMission1());
    reef::Node* second = cardIn(panel->getMission2());
    EXPECT_EQ(lookOfCard(first), "select");
    EXPECT_EQ(labelOf(first, 2), "3/10");
    EXPECT_EQ(labelOf(first, 3), "捕获目标鱼10条");
    // Mission two is waiting for mission one, so its card is grey but still shows its count and
    // task.
    EXPECT_EQ(lookOfCard(second), "nomal");
    EXPECT_EQ(labelOf(second, 2), "0/5");
    EXPECT_EQ(labelOf(second, 3), "捕获目标鱼5条");
}

TEST_F(MissionLayerTest, EachFishFitsCentredInItsCardsWindowBossesToo) {
    MissionLayer* panel = open(3, 0);  // stage 2: mission two asks for the shark king, a boss
    ASSERT_NE(panel, nullptr);
    for (reef::Node* holder : {panel->getMission1(), panel->getMission2()}) {
        reef::Node* card = cardIn(holder);
        reef::Node* window = card ? card->getChildByTag(1) : nullptr;
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->getChildren().size(), 1u) << "one fish in the window";
        // The box is in the window's own coordinates, so a centred fish has its middle at (0, 0).
        reef::Rect fish = window->getChildren().front()->boundingBox();
        EXPECT_NEAR(fish.getMidX(), 0, 1);
        EXPECT_NEAR(fish.getMidY(), 0, 1);
        // Sizes here are measured before the holder's scale of one half: 70 / 0.5 = 140, with half
        // a point for rounding.
        EXPECT_LE(std::max(fish.size.width, fish.size.height), 140.5f)
            << "the fish fits the window's 70 points at the holder's half scale";
    }
}

TEST_F(MissionLayerTest, MissionTwoUnderWayKeepsTheFinishedCardsTexts) {
    // Reaching the target exactly counts as done: 10 of 10 finishes mission one and brings up
    // mission two, with 2 of 5.
    MissionLayer* panel = open(10, 2);
    ASSERT_NE(panel, nullptr);
    reef::Node* first = cardIn(panel->getMission1());
    reef::Node* second = cardIn(panel->getMission2());
    EXPECT_EQ(lookOfCard(first), "finish");
    EXPECT_EQ(labelOf(first, 2), "已完成") << "the file's own text";
    EXPECT_EQ(lookOfCard(second), "select");
    EXPECT_EQ(labelOf(second, 2), "2/5");
}

TEST_F(MissionLayerTest, BothDoneStillShowTheRewardTheResultPanelPays) {
    MissionLayer* panel = open(10, 5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lookOfCard(cardIn(panel->getMission1())), "finish");
    EXPECT_EQ(lookOfCard(cardIn(panel->getMission2())), "finish");
    // The reward stays the same as with mission one under way; finishing the missions does not
    // blank or change it.
    EXPECT_EQ(shownNumber(panel->getJinbishu()), "110");
}

TEST_F(MissionLayerTest, CardsShowTheirMissionNumberAndFish) {
    MissionLayer* panel = open(0, 0);
    ASSERT_NE(panel, nullptr);
    auto* card1 = dynamic_cast<reef::Sprite*>(cardIn(panel->getMission1())->getChildByTag(0));
    auto* card2 = dynamic_cast<reef::Sprite*>(cardIn(panel->getMission2())->getChildByTag(0));
    ASSERT_NE(card1, nullptr);
    ASSERT_NE(card2, nullptr);
    auto* frames = reef::SpriteFrameCache::getInstance();
    EXPECT_TRUE(card1->isFrameDisplayed(frames->spriteFrameByName("f_new_renwu1.PNG")));
    EXPECT_TRUE(card2->isFrameDisplayed(frames->spriteFrameByName("f_new_renwu2.PNG")));
}

TEST_F(MissionLayerTest, AutomaticCloseAfterThreeSeconds) {
    ASSERT_NE(open(3, 0, true), nullptr);
    // With the two frames from open() this makes 122, short of the 180 that three seconds take.
    // The 65 frames below bring it to 187, just past the close.
    testing_support::stepFrames(60 * 2);
    EXPECT_EQ(screen_test::nodesOf<MissionLayer>(battle).size(), 1u);
    testing_support::stepFrames(60 + 5);
    EXPECT_TRUE(screen_test::nodesOf<MissionLayer>(battle).empty());
    // The automatic close makes the button sound once, which the next test uses to tell one close
    // from two.
    EXPECT_EQ(buttonSounds(), 1u);
}

TEST_F(MissionLayerTest, ClosingByHandCancelsTheAutomaticClose) {
    MissionLayer* panel = open(3, 0, true);
    ASSERT_NE(panel, nullptr);
    testing_support::stepFrames(60);
    // Taps the first menu item of the panel, its close button, about one second in and so well
    // before the automatic close is due.
    tapOn(screen_test::nodesOf<reef::MenuItemImage>(panel).front());
    EXPECT_TRUE(screen_test::nodesOf<MissionLayer>(battle).empty());
    // Four more seconds go well past the three-second mark, so a close still scheduled would have
    // run and added a second sound.
    testing_support::stepFrames(60 * 4);
    EXPECT_EQ(buttonSounds(), 1u) << "the scheduled close never runs";
}

TEST_F(MissionLayerTest, FromTheTipItStaysUntilClosed) {
    ASSERT_NE(open(3, 0, false), nullptr);
    // Five seconds, clearly longer than the three after which a panel with autoClose set would be
    // gone.
    testing_support::stepFrames(60 * 5);
    EXPECT_EQ(screen_test::nodesOf<MissionLayer>(battle).size(), 1u);
}

}  // namespace
