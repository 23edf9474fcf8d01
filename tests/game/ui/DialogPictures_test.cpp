// The dialogs as the player sees them: drawn offscreen over a sea-green screen
// and read back.
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/scene/LayerColor.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

const Rgba kSea{40, 120, 90, 255};

class DialogPictures : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene->addChild(reef::LayerColor::create({kSea.r, kSea.g, kSea.b, 255}));
    }
    /// The rectangle of a node's content on the screen, top-left based as the picture is.
    struct Area {
        int x, y, w, h;
    };
    static Area areaOf(const reef::Node* node, int frameHeight) {
        const reef::Point low = node->convertToWorldSpace({0, 0});
        const reef::Size& size = node->getContentSize();
        const reef::Point high = node->convertToWorldSpace({size.width, size.height});
        return {static_cast<int>(low.x), frameHeight - static_cast<int>(high.y),
                static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
    }
};

bool isCream(Rgba p) {
    return p.r > 200 && p.g > 190 && p.b > 120;
}
bool isWhite(Rgba p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

TEST_F(DialogPictures, ToastShowsItsPlateAndText) {
    TipsLayer* toast = TipsLayer::createTipsLayer();
    ASSERT_NE(toast, nullptr);
    toast->getInfo()->setString("金币不足，请稍后再试！");
    scene->addChild(toast);
    testing_support::stepFrames(60);

    PngImage image = render("toast");
    ASSERT_FALSE(image.empty());
    const Area label = areaOf(toast->getInfo(), image.height());
    const int text = image.count(label.x, label.y, label.w, label.h, isWhite);
    EXPECT_GT(text, 300) << "the letters are drawn in the label's rectangle";

    // The dark glass of the plate at its left end, beside the text; the sea around it.
    const reef::Point plateLeft = toast->getInfo()->convertToWorldSpace({-5, 22});
    const Rgba glass = image.atPoint(plateLeft.x, plateLeft.y);
    EXPECT_LT(glass.g, kSea.g - 60) << int(glass.r) << "," << int(glass.g) << "," << int(glass.b);
    EXPECT_TRUE(near(image.atPoint(100, 100), kSea));
    EXPECT_EQ(image.count(0, 0, image.width(), label.y - 40, isWhite), 0) << "nothing above it";
}

TEST_F(DialogPictures, ConfirmationShowsItsPanelQuestionAndButtonsOverADimmedScreen) {
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(ConfirmLeaveUnfinishedMission);
    ASSERT_NE(dialog, nullptr);
    battle->addChild(dialog);
    testing_support::stepFrames(30);

    PngImage image = render("confirm");
    ASSERT_FALSE(image.empty());
    const Area question = areaOf(dialog->getInfo(), image.height());
    EXPECT_GT(image.count(question.x, question.y, question.w, question.h, isCream), 500);

    // The panel's blue face between the question and its left edge.
    const reef::Point face = dialog->getInfo()->convertToWorldSpace({-10, 60});
    const Rgba panel = image.atPoint(face.x, face.y);
    EXPECT_GT(panel.b, panel.r + 60) << int(panel.r) << "," << int(panel.g) << "," << int(panel.b);

    // The screen around the dialog is dimmed.
    const Rgba dimmed = image.atPoint(40, 40);
    EXPECT_LT(dimmed.g, kSea.g - 40);
    EXPECT_GT(dimmed.g, 10) << "dimmed, not blacked out";

    // Gold confirm button on the right, blue cancel button on the left.
    auto buttons = screen_test::nodesOf<reef::MenuItemImage>(dialog);
    ASSERT_EQ(buttons.size(), 2u);
    const reef::Point cancel = buttons[0]->convertToWorldSpace({30, 40});
    const reef::Point confirm = buttons[1]->convertToWorldSpace({30, 40});
    const Rgba blue = image.atPoint(cancel.x, cancel.y);
    const Rgba gold = image.atPoint(confirm.x, confirm.y);
    EXPECT_GT(blue.b, blue.r + 60) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    EXPECT_GT(gold.r, gold.b + 80) << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
}

}  // namespace
