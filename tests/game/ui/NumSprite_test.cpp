// Numbers drawn with digit pictures: which pictures, where, and how big.
#include "Ui/Toolkit/NumSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "NumbersTest.h"

namespace {

using reef::Point;
using reef::Size;
using testing_support::Rgba;

class NumSpriteTest : public numbers_test::NumbersTest {};

// The digit children of a number, left to right.
std::vector<reef::Sprite*> digitsOf(NumSprite* number) {
    std::vector<reef::Sprite*> digits;
    for (reef::Node* child : number->getChildren()) {
        // Digits are told from the coin stack's plate by their z-order: 5 for digits, 0 for the
        // plate. The cast relies on everything at 5 being a sprite.
        if (child->getZOrder() == 5)
            digits.push_back(static_cast<reef::Sprite*>(child));
    }
    return digits;
}

TEST_F(NumSpriteTest, ZeroShowsASingleZero) {
    NumSprite* zero = NumSprite::create(0, NumberType::Plain, false);
    ASSERT_NE(zero, nullptr);
    // The number is itself a sprite that shows the empty frame; what can be seen comes from its
    // children.
    EXPECT_TRUE(zero->isFrameDisplayed(frame("none.png")));
    ASSERT_EQ(zero->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(zero->getChildren().front(), "no0_f_fish_ui.PNG"));
    // Each digit adds its width less 4 to the content size, even a lone one: 26 - 4 = 22.
    EXPECT_EQ(zero->getContentSize(), (Size{26 - 4, 34}));
}

TEST_F(NumSpriteTest, EachDigitStandsItsWidthLessFourRightOfThePrevious) {
    NumSprite* number = NumSprite::create(1234, NumberType::Plain, false);
    std::vector<reef::Sprite*> digits = digitsOf(number);
    ASSERT_EQ(digits.size(), 4u);
    for (size_t i = 0; i < digits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shows(digits[i], "no" + std::to_string(i + 1) + "_f_fish_ui.PNG"));
        EXPECT_EQ(digits[i]->getAnchorPoint(), Point(0, 0));
        // With 26-wide pictures the step is 22, so the digits stand at 0, 22, 44 and 66 and each
        // overlaps the one before by 4.
        EXPECT_EQ(digits[i]->getPosition(), Point(22.0f * i, 0));
    }
    // This counts all children, not just those at digit depth, so a plate or other extra would
    // show up.
    EXPECT_EQ(number->getChildrenCount(), 4u) << "a plain number has no plate";
    EXPECT_EQ(number->getContentSize(), (Size{22 * 4, 34}));
}

TEST_F(NumSpriteTest, StyleAndHighlightPickTheDigitPictures) {
    struct Case {
        NumberType style;
        bool highlight;
        const char* seven;
    };
    // The highlight changes the digit pictures of a plain number only. A coin stack keeps the same
    // digits either way and shows the flag in the colour of its plate.
    const Case cases[] = {{NumberType::Plain, false, "no7_f_fish_ui.PNG"},
                          {NumberType::Plain, true, "rn7_f_fish_ui.PNG"},
                          {NumberType::CoinStack, false, "szx7_f_fish_ui.PNG"},
                          {NumberType::CoinStack, true, "szx7_f_fish_ui.PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seven);
        std::vector<reef::Sprite*> digits = digitsOf(NumSprite::create(7, c.style, c.highlight));
        ASSERT_EQ(digits.size(), 1u);
        EXPECT_TRUE(shows(digits[0], c.seven));
    }
}

TEST_F(NumSpriteTest, CoinStackAmountLiesOnAPlateBehindItsDigits) {
    for (bool red : {true, false}) {
        SCOPED_TRACE(red ? "red" : "green");
        NumSprite* amount = NumSprite::create(56, NumberType::CoinStack, red);
        ASSERT_EQ(amount->getChildrenCount(), 3u);
        // The plate has the lower z-order and comes first in the child list; the two digits make
        // up the rest of the three children.
        reef::Node* plate = amount->getChildren().front();
        ASSERT_TRUE(shows(plate, "gb_03.PNG"));
        EXPECT_EQ(plate->getZOrder(), 0);
        // The plate is turned on its side, so its x scale sets the height on screen and its y
        // scale the length: 32 over the picture's 18 and 40 over its 64.
        EXPECT_EQ(plate->getRotation(), 90);
        EXPECT_EQ(plate->getColor(), red ? reef::Color3B::red() : reef::Color3B::green());
        EXPECT_EQ(plate->getOpacity(), 180);
        // Digits 18 x 24: the plate covers (24 + 8) high and (14 * 2 + 12) long.
        EXPECT_FLOAT_EQ(plate->getScaleX(), 32.0f / 18);
        EXPECT_FLOAT_EQ(plate->getScaleY(), 40.0f / 64);
        EXPECT_EQ(plate->getAnchorPoint(), Point(0.5f, 0));
        // The plate starts 6 left of the first digit, half of the 12 added to its length, so its
        // 40 points reach equally far past both ends of the 28-point row.
        EXPECT_EQ(plate->getPosition(), Point(-6, 14));
        // Two digits at a step of 18 - 4 = 14 give 28. The plate sticks out beyond this size and
        // is not counted in it.
        EXPECT_EQ(amount->getContentSize(), (Size{28, 24}));
    }
}

TEST_F(NumSpriteTest, OpacityReachesEveryDigitAndThePlate) {
    NumSprite* amount = NumSprite::create(908, NumberType::CoinStack, false);
    // The number passes its opacity on to its children: three digits and the plate, whose own
    // opacity would otherwise stay at 180.
    amount->setOpacity(40);
    EXPECT_EQ(amount->getOpacity(), 40);
    for (reef::Node* child : amount->getChildren())
        EXPECT_EQ(child->getOpacity(), 40);
}

TEST_F(NumSpriteTest, AMissingDigitPictureLeavesAnEmptyPlaceAndALogLine) {
    testing_support::LogCapture log;
    // The minus sign is treated like a digit and put into the picture name. No such picture
    // exists, yet a child is still made for it, so -5 has two children and the 5 keeps its place.
    NumSprite* negative = NumSprite::create(-5, NumberType::Plain, false);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getChildrenCount(), 2u);
    EXPECT_TRUE(log.contains("no-_f_fish_ui.PNG"));
}

// Ink of the digits where the number stands, and none beside it.
TEST_F(NumSpriteTest, PictureShowsTheDigitsWhereTheyStand) {
    NumSprite* number = NumSprite::create(1234, NumberType::Plain, false);
    // With the anchor at the bottom-left corner, the position is where the first digit begins,
    // which the pixel ranges below count on.
    number->setAnchorPoint({0, 0});
    number->setPosition(300, 400);
    scene->addChild(number);
    testing_support::PngImage image = render("number");
    ASSERT_FALSE(image.empty());
    // A point far from the number gives the background colour; a pixel counts as ink when it is
    // not within 24 of it.
    const Rgba background = image.atPoint(100, 100);
    auto inked = [&](Rgba p) { return !near(p, background, 24); };
    // Rows from the top: the number covers x 300..392, y 400..434 in design points.
    const int top = image.height() - 434;
    for (int digit = 0; digit < 4; ++digit) {
        SCOPED_TRACE(digit);
        // Each window leaves out the 4 points shared with a neighbour on either side. Digit 1
        // covers 322 to 348 and is searched from 326 to 344, so ink from the next digit cannot
        // stand in for a missing one. More than 122 of its 612 pixels must be inked.
        EXPECT_GT(image.count(300 + 22 * digit + 4, top, 18, 34, inked), 18 * 34 / 5);
    }
    // The last digit ends at 300 + 66 + 26 = 392, so this area begins 8 points beyond it; the one
    // above ends 10 rows short of the number.
    EXPECT_EQ(image.count(400, top, 60, 34, inked), 0) << "nothing right of the number";
    EXPECT_EQ(image.count(300, top - 40, 92, 30, inked), 0) << "nothing above it";
}

}  // namespace
