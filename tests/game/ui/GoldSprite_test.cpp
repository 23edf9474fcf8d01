// One coin stack: its base from "jinbizhu.ccbi", a coin every 0.03 s, the
// amount on top with the last layer.
#include "Ui/Battle/GoldSprite.h"

#include <gtest/gtest.h>

#include "NumbersTest.h"
#include "Ui/Toolkit/NumSprite.h"

namespace {

using reef::Point;
using testing_support::stepFrames;

// Passed to stepFrames as the frame length, so one stepped frame is one coin's interval and the
// tests can count coins by counting frames.
constexpr float kLayerInterval = 0.03f;

class GoldSpriteTest : public numbers_test::NumbersTest {
protected:
    // Counts children by their picture, so the amount label, also a child of the stack, never adds
    // to the number.
    static int coinLayers(GoldSprite* stack) {
        int coins = 0;
        for (reef::Node* child : stack->getChildren())
            coins += shows(child, "gb_03.PNG") ? 1 : 0;
        return coins;
    }
    // Null means the label has not been added yet, which the layer test below relies on.
    static NumSprite* labelOf(GoldSprite* stack) {
        NumSprite* label = nullptr;
        for (reef::Node* child : stack->getChildren()) {
            if (auto* number = dynamic_cast<NumSprite*>(child))
                label = number;
        }
        return label;
    }
};

TEST_F(GoldSpriteTest, StartsWithTheBaseLayerOfItsFile) {
    GoldSprite* stack = GoldSprite::create(120, 5, false);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->isFrameDisplayed(frame("none.png")));
    ASSERT_EQ(stack->getChildrenCount(), 1u);
    reef::Node* base = stack->getChildren().front();
    EXPECT_TRUE(shows(base, "gb_03.PNG"));
    EXPECT_EQ(base->getPosition(), Point(0, 0));
    EXPECT_EQ(base->getTag(), 0);
}

// With height 1 the base is already the last layer, so the label is there before goAnimate. Two
// children, base and label, must remain after 20 further intervals, and the stack must not rise.
TEST_F(GoldSpriteTest, HeightOneGetsItsLabelAtOnceAndBuildsNothingMore) {
    GoldSprite* stack = GoldSprite::create(30, 1, true);
    scene->addChild(stack);
    NumSprite* label = labelOf(stack);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), Point(17, 15));
    EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
    EXPECT_EQ(label->getChildren().front()->getColor(), reef::Color3B::red()) << "red plate";
    stack->goAnimate();
    stepFrames(20, kLayerInterval);
    EXPECT_EQ(stack->getChildrenCount(), 2u);
    EXPECT_EQ(stack->getPosition(), Point(0, 0));
}

// The two moves cancel out: the third coin sits at -21 inside a stack raised by 21, so it lands at
// the height where the base started and the older coins are lifted above it.
TEST_F(GoldSpriteTest, EachCoinGoesSevenLowerWhileTheStackRisesSeven) {
    GoldSprite* stack = GoldSprite::create(45, 4, false);
    scene->addChild(stack);
    stack->goAnimate();
    for (int layer = 1; layer <= 3; ++layer) {
        SCOPED_TRACE(layer);
        stepFrames(1, kLayerInterval);
        ASSERT_EQ(coinLayers(stack), 1 + layer);
        // Children keep the order in which they were added, so the index equals the layer. On the
        // last layer the label follows the coin, at index 4.
        reef::Node* coin = stack->getChildren().at(static_cast<size_t>(layer));
        EXPECT_EQ(coin->getPosition(), Point(0, -7.0f * layer));
        EXPECT_FLOAT_EQ(coin->getScale(), 0.5f);
        EXPECT_EQ(coin->getRotation(), 90);
        EXPECT_EQ(coin->getAnchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(labelOf(stack) != nullptr, layer == 3) << "the label comes with the last layer";
    }
    // The rise is measured one interval after the last coin, once it has run its course: 3 coins
    // of 7 points give 21.
    stepFrames(1, kLayerInterval);
    EXPECT_NEAR(stack->getPositionY(), 21, 1e-3);
    stepFrames(20, kLayerInterval);
    EXPECT_EQ(stack->getChildrenCount(), 5u) << "four layers and the label, nothing after";
    EXPECT_NEAR(stack->getPositionY(), 21, 1e-3);
}

TEST_F(GoldSpriteTest, OpacityReachesTheLayersAndTheLabel) {
    GoldSprite* stack = GoldSprite::create(7, 1, false);
    stack->setOpacity(90);
    for (reef::Node* child : stack->getChildren())
        EXPECT_EQ(child->getOpacity(), 90);
    for (reef::Node* digit : labelOf(stack)->getChildren())
        EXPECT_EQ(digit->getOpacity(), 90);
}

TEST_F(GoldSpriteTest, PictureShowsTheCoinsAndTheAmountOnItsPlate) {
    GoldSprite* stack = GoldSprite::create(25, 6, true);
    stack->setPosition(500, 300);
    scene->addChild(stack);
    stack->goAnimate();
    // Height 6 needs five added coins, so ten intervals leave the stack at rest: 5 x 7 = 35 points
    // above 300.
    stepFrames(10, kLayerInterval);
    testing_support::PngImage image = render("stack");
    ASSERT_FALSE(image.empty());
    // The stack rose 35 points: its coins lie at y 300..335 (design), x 500..532.
    auto gold = [](testing_support::Rgba p) { return p.r > 150 && p.g > 80 && p.b < 110; };
    // Image rows count from the top while design y counts from the bottom, hence the subtraction
    // from the height.
    const int coinsTop = image.height() - 335;
    // A third of the 32 x 35 area, 373 pixels, is enough, which leaves room for outlines, shading
    // and gaps.
    EXPECT_GT(image.count(500, coinsTop, 32, 35, gold), 32 * 35 / 3);
    // The red plate behind the amount, above the coins.
    auto red = [](testing_support::Rgba p) { return p.r > 100 && p.g < 60 && p.b < 60; };
    // The label stands 15 above the stack's origin, and 12 more reaches over its plate, so the
    // searched band runs from y 362 down to 342.
    const int labelTop = image.height() - (335 + 15 + 12);
    EXPECT_GT(image.count(500, labelTop, 34, 20, red), 20);
    EXPECT_EQ(image.count(600, labelTop, 60, 60, gold), 0) << "nothing beside the stack";
}

}  // namespace
