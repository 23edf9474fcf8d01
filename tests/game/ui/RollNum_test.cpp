// One digit of the rolling counter.
#include "Ui/Toolkit/RollNum.h"

#include <gtest/gtest.h>

#include "NumbersTest.h"

namespace {

class RollNumTest : public numbers_test::NumbersTest {};

TEST_F(RollNumTest, IsAHalfSizeZeroUntilSet) {
    RollNum* digit = RollNum::create();
    EXPECT_FLOAT_EQ(digit->getScale(), 0.5f);
    EXPECT_TRUE(shows(digit, "no0_f_fish_ui.PNG"));
    digit->setNumber(7);
    EXPECT_TRUE(shows(digit, "no7_f_fish_ui.PNG"));
}

TEST_F(RollNumTest, ANonDigitIsLoggedAndKeepsTheLastDigit) {
    RollNum* digit = RollNum::create();
    digit->setNumber(3);
    // The capture starts after the valid call, so it holds only what the two bad ones log.
    testing_support::LogCapture log;
    digit->setNumber(-2);
    // One value below the range and the first one above it: each logs once, and neither touches
    // the picture of the 3.
    digit->setNumber(10);
    EXPECT_EQ(log.count("is not a digit"), 2u);
    EXPECT_TRUE(shows(digit, "no3_f_fish_ui.PNG"));
}

}  // namespace
