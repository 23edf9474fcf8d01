// The text-fit check on small screens of labels in the real font: what fits passes,
// and each way a longer text goes wrong is named.
#include "App/Services/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using reef::LabelTTF;
using reef::TextAlignment;
using reef::VerticalTextAlignment;

// Each test builds labels on a layer of its own and asks TextFit::misfitsIn for a list of
// complaints; an empty list means that everything fits.
class TextFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = reef::Layer::create();
    }
    // Labels go to (200, 200) on the screen unless the test moves them or names a parent. Two
    // labels left there lie over each other, which is a misfit in itself.
    LabelTTF* addLabel(const std::string& text, float fontSize, reef::Size dimensions,
                       reef::Node* parent = nullptr) {
        LabelTTF* label = LabelTTF::create(text, "", fontSize, dimensions, TextAlignment::Center,
                                           VerticalTextAlignment::Center);
        label->setPosition({200, 200});
        (parent ? parent : screen)->addChild(label);
        return label;
    }
    // Searches for a part of a line, so the tests fix the telling words of a complaint and not its
    // whole wording.
    static bool mentions(const std::vector<std::string>& misfits, const std::string& words) {
        for (const std::string& line : misfits) {
            if (line.find(words) != std::string::npos)
                return true;
        }
        return false;
    }
    reef::Layer* screen = nullptr;
};

TEST_F(TextFitTest, TextsThatFitPass) {
    // The three labels stand well apart, so that the check for overlapping texts has nothing to
    // report.
    addLabel("OK", 28, {144, 40})->setPosition({100, 50});
    addLabel("Do you really want to quit the game?", 30, {480, 120})  // two lines of room
        ->setPosition({300, 200});
    addLabel("用户ID:10086001", 22, {})->setPosition({100, 400});
    std::vector<std::string> misfits = TextFit::misfitsIn(screen);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(misfits.empty()) << misfits.front();
}

TEST_F(TextFitTest, ATextNeedingMoreLinesThanItsHeightIsCutOff) {
    // At size 26 this sentence needs more than one line in a width of 490, and a height of 44 has
    // no room for the second.
    addLabel("Connect to the network to claim your check-in reward!", 26, {490, 44});
    std::vector<std::string> misfits = TextFit::misfitsIn(screen);
    // An ASSERT, because the checks below read misfits[0].
    ASSERT_EQ(misfits.size(), 1u);
    EXPECT_TRUE(mentions(misfits, "\"Connect to the network")) << misfits[0];
    EXPECT_TRUE(mentions(misfits, "is cut off")) << misfits[0];
}

TEST_F(TextFitTest, AWordWiderThanItsLabelIsBroken) {
    // The word has no space to wrap at, so a width of 80 can only be kept by splitting it.
    addLabel("Unbreakableword", 28, {80, 0});
    EXPECT_TRUE(mentions(TextFit::misfitsIn(screen), "is broken: \"Unbreakableword\""));
}

TEST_F(TextFitTest, AWordTooWideForTheRoundEndsOfItsButtonIsFound) {
    auto* button = reef::MenuItemImage::create();
    button->setContentSize({196, 64});
    screen->addChild(button);
    LabelTTF* word = addLabel("Unlock a cannon", 28, {}, button);
    EXPECT_TRUE(mentions(TextFit::misfitsIn(screen), "is too wide for its button"));
    // The same label gets a shorter word and the screen is checked again, so the result must
    // follow the current text and not an earlier measurement.
    word->setString("Cannons");
    EXPECT_TRUE(TextFit::misfitsIn(screen).empty());
}

TEST_F(TextFitTest, TwoTextsOfOneParentDrawnOverEachOtherAreFound) {
    LabelTTF* caption = addLabel("Cannon power", 20, {});
    LabelTTF* number = addLabel("25", 20, {});
    // The centres are 20 apart, less than half the caption's width, so the number lies on top of
    // it. At x = 320 below, the distance of 120 clears both.
    number->setPosition({220, 200});
    EXPECT_TRUE(mentions(TextFit::misfitsIn(screen), "\"Cannon power\""));

    number->setPosition({320, 200});
    EXPECT_TRUE(TextFit::misfitsIn(screen).empty()) << "side by side";
    // Back to the overlapping place, so that hiding the caption is the only reason the complaint
    // goes away.
    number->setPosition({220, 200});
    caption->setVisible(false);
    EXPECT_TRUE(TextFit::misfitsIn(screen).empty()) << "a hidden text is not shown";
}

}  // namespace
