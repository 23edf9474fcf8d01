// The gallery's checks of what surrounds a text, on the battle's real tips and on small
// hand-made screens: each kind of fault is found (a text spilling out of its tip, a text
// over another part's text, a text over the model in its window, a tip shown empty) and a
// tip that is right passes.
#include "App/Startup/GalleryLooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Sprite.h"

namespace {

class GalleryLooksTest : public screen_test::ScreenTest {
protected:
    /// The cannon tip of the battle at the middle of the screen, in its look `sequence`.
    CcbMenu* cannonTip(const char* sequence) {
        CcbMenu* tip = CcbMenu::createWithNameAndDelegate("UnlockTips.ccbi", nullptr);
        EXPECT_NE(tip, nullptr);
        if (!tip)
            return nullptr;
        tip->setPosition({512, 384});
        scene->addChild(tip);
        tip->getTimelinePlayer()->runSequence(sequence);
        testing_support::stepFrames(60);
        return tip;
    }
    /// Label `tag` of the tip's words.
    static reef::LabelTTF* words(CcbMenu* tip, int tag) {
        return dynamic_cast<reef::LabelTTF*>(tip->getChildByTag(1)->getChildByTag(tag));
    }
    /// A picture of `size` points, as a model or a plate would be.
    static reef::Sprite* picture(reef::Size size) {
        reef::Sprite* sprite = reef::Sprite::create();
        sprite->setContentSize(size);
        return sprite;
    }
    std::vector<std::string> misfits() const { return GalleryLooks::misfitsIn(scene); }
    /// Checks that the screen has one fault, and that its line holds `part`.
    void expectOneMisfit(const std::string& part) const {
        std::vector<std::string> found = misfits();
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
        EXPECT_NE(found[0].find(part), std::string::npos) << found[0];
    }
};

TEST_F(GalleryLooksTest, ATipWhoseWordsFitPasses) {
    CcbMenu* tip = cannonTip("blind");
    ASSERT_NE(tip, nullptr);
    words(tip, 1)->setString("2x cannon");
    words(tip, 2)->setString("Ready to unlock");
    EXPECT_EQ(misfits(), std::vector<std::string>{});
}

TEST_F(GalleryLooksTest, WordsRunningPastTheirTipSpillOutOfItsFrame) {
    CcbMenu* tip = cannonTip("blind");
    ASSERT_NE(tip, nullptr);
    words(tip, 1)->setString("2x cannon");
    words(tip, 2)->setString("Ready to unlock with the coins you have");  // about 300 of 182
    expectOneMisfit("\"Ready to unlock with the coins you have\" spills out of its frame");
}

TEST_F(GalleryLooksTest, ATipShowingNoWordAndNoModelIsEmpty) {
    // The teaser as it was before its mend: its labels left empty and "tips" never run, so
    // its model and its cannon's name stayed hidden.
    ASSERT_NE(cannonTip("blind"), nullptr);
    expectOneMisfit("a tip or card at 512,384 is empty");
}

TEST_F(GalleryLooksTest, TheTeaserWithItsNameAndModelIsNotEmpty) {
    CcbMenu* tip = cannonTip("tips");
    ASSERT_NE(tip, nullptr);
    words(tip, 4)->setString("2x cannon");
    EXPECT_EQ(misfits(), std::vector<std::string>{});
    reef::Node* holder = tip->getChildByTag(1)->getChildByTag(3);
    holder->addChild(picture({40, 40}));
    words(tip, 4)->setString("");
    EXPECT_EQ(misfits(), std::vector<std::string>{}) << "a model alone is content";
}

TEST_F(GalleryLooksTest, TheNextStageTipShowsItsOwnLabelAndIsNotEmpty) {
    CcbMenu* tip = CcbMenu::createWithNameAndDelegate("RewardTips.ccbi", nullptr);
    ASSERT_NE(tip, nullptr);
    tip->setPosition({512, 384});
    scene->addChild(tip);
    tip->getTimelinePlayer()->runSequence("next");  // hides the reward's words
    testing_support::stepFrames(60);
    EXPECT_EQ(misfits(), std::vector<std::string>{});
}

// The reward and next-stage tips fill their round window: a coin for the reward, a tick
// for the missions done (an empty dark circle looked like a picture that failed to load).
TEST_F(GalleryLooksTest, TheRewardTipsShowAPictureInTheirRoundWindow) {
    const reef::Point window{512 - 57, 384};
    for (const char* sequence : {"nomal", "next"}) {
        SCOPED_TRACE(sequence);
        CcbMenu* tip = CcbMenu::createWithNameAndDelegate("RewardTips.ccbi", nullptr);
        ASSERT_NE(tip, nullptr);
        tip->setPosition({512, 384});
        scene->addChild(tip);
        tip->getTimelinePlayer()->runSequence(sequence);
        testing_support::stepFrames(60);
        int shown = 0;
        for (reef::Sprite* sprite : screen_test::nodesOf<reef::Sprite>(tip)) {
            bool visible = true;
            for (reef::Node* node = sprite; node; node = node->getParent())
                visible = visible && node->isVisible();
            reef::Point centre = screen_test::worldCentre(sprite);
            if (visible && std::abs(centre.x - window.x) < 2 && std::abs(centre.y - window.y) < 2)
                ++shown;
        }
        EXPECT_EQ(shown, 1);
        tip->removeFromParentAndCleanup(true);
    }
}

TEST_F(GalleryLooksTest, WordsOverTheModelInTheirWindowAreFound) {
    CcbMenu* tip = cannonTip("tips");
    ASSERT_NE(tip, nullptr);
    words(tip, 4)->setString("2x cannon");
    // A model left unfitted and out of place: the mission tips' fish before their mend.
    reef::Sprite* model = picture({300, 60});
    model->setAnchorPoint({0.5f, 0.5f});
    tip->getChildByTag(1)->addChild(model);
    expectOneMisfit("\"2x cannon\" is drawn over the model in its window");
}

TEST_F(GalleryLooksTest, ATextOverAnotherPartsTextIsFound) {
    reef::LabelTTF* title = reef::LabelTTF::create("Stage 1 Shallow Bay", "", 20);
    title->setPosition({512, 700});
    scene->addChild(title);
    reef::Node* toast = reef::Node::create();
    scene->addChild(toast);
    reef::LabelTTF* message = reef::LabelTTF::create("Only online", "", 20);
    message->setPosition({560, 300});
    toast->addChild(message);
    EXPECT_EQ(misfits(), std::vector<std::string>{});
    message->setPosition({560, 704});
    EXPECT_EQ(misfits(),
              std::vector<std::string>{"\"Only online\" is drawn over \"Stage 1 Shallow Bay\""});
}

}  // namespace
