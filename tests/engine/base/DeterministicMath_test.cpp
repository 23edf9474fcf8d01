/*
 * Holds the engine's own float math to two standards: close to the platform's math library, and
 * identical in bits on every machine. The accuracy tests sweep many arguments, turn each
 * difference into units of the last place with ulpError and let track keep the worst, so one check
 * after the loop judges the whole sweep and names the argument at fault. Zeros, infinities and
 * NaNs are compared apart from the sweeps, and the closing test replays a table of recorded
 * results.
 */
#include "reef/base/DeterministicMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Every nth float from the smallest subnormal to the largest finite: each binade is sampled.
std::vector<float> floatSweep(uint32_t stride) {
    // Positive floats are ordered like their bit patterns, so counting the bits up walks from
    // 2^-149 to just below infinity, 0x7f800000. A binade spans 2^23 patterns: a stride of 4099
    // takes about 2046 samples from each and 65537 about 128. An odd stride also varies the lowest
    // mantissa bits. Zero would never finish.
    std::vector<float> values;
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += stride) {
        float x = std::bit_cast<float>(bits);
        values.push_back(x);
        values.push_back(-x);
    }
    return values;
}

// Evenly spaced arguments where the game's angles live.
std::vector<float> linearSweep(float from, float to, int count) {
    // Both ends are included, so count steps give count + 1 values, and count must be above zero.
    // Each value is computed from i, not by adding a step, so rounding does not build up: from 0
    // to 2000 in 2000 steps gives the whole numbers exactly.
    std::vector<float> values;
    for (int i = 0; i <= count; ++i) {
        values.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
    }
    return values;
}

// How far `got` is from the exact value, in units of the last place of the float nearest it.
double ulpError(float got, double exact) {
    float nearest = static_cast<float>(exact);
    float magnitude = std::fabs(nearest);
    // The unit is the gap to the next larger float: 2^-23 for a value of 1, and the fixed 2^-149
    // for subnormals and zero. A correctly rounded result is at most half a unit off, so the limit
    // of 1 used by the tests leaves another half for the function's own error. An exact value
    // beyond the float range makes the unit NaN, so overflow is judged by the edge tables instead.
    double ulp =
        magnitude < std::numeric_limits<float>::min()
            ? std::numeric_limits<float>::denorm_min()
            : std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
    return std::fabs(static_cast<double>(got) - exact) / ulp;
}

// The largest error seen so far and the argument, or a number made from two arguments, that caused
// it.
struct Worst {
    double ulps = 0;
    double at = 0;
};

void track(Worst& worst, double ulps, double at) {
    // A comparison with NaN is false, so NaN errors fall out here. On a tie the earlier argument
    // is kept.
    if (ulps > worst.ulps) {
        worst = {ulps, at};
    }
}

// glibc's double sin, cos and atan2 are within an ulp of a double: exact enough to judge floats.
TEST(DeterministicMathTest, SinAndCosWithinOneUlpOfLibmOverTheWholeDomain) {
    // The coarse sweep reaches arguments up to about 3.4e38, where removing whole turns is
    // hardest; the dense one adds about six turns either side of zero, where ordinary angles lie.
    std::vector<float> values = floatSweep(4099);
    for (float x : linearSweep(-40.0f, 40.0f, 200000)) {
        values.push_back(x);
    }
    Worst sinWorst;
    Worst cosWorst;
    for (float x : values) {
        // The reference is taken at the same float widened to double, so only the function's error
        // is measured, not the rounding of the argument.
        track(sinWorst, ulpError(reef::math::sin(x), std::sin(static_cast<double>(x))), x);
        track(cosWorst, ulpError(reef::math::cos(x), std::cos(static_cast<double>(x))), x);
    }
    EXPECT_LE(sinWorst.ulps, 1.0) << "sin at " << sinWorst.at;
    EXPECT_LE(cosWorst.ulps, 1.0) << "cos at " << cosWorst.at;
}

TEST(DeterministicMathTest, Atan2WithinOneUlpOfLibmInEveryQuadrant) {
    std::vector<float> magnitudes = floatSweep(65537);
    for (float x : linearSweep(0.0f, 2000.0f, 2000)) {
        magnitudes.push_back(x);
    }
    // From tiny to huge, so that the quotient of the two arguments overflows or underflows for
    // part of the sweep.
    std::vector<float> partners = {1e-30f, 1e-3f, 0.5f, 1.0f, 3.0f, 768.0f, 1e7f, 3e30f};
    Worst worst;
    for (float a : magnitudes) {
        for (float b : partners) {
            // The swept value already comes with both signs, so giving the partner both as well
            // reaches all four quadrants. The swapped call then puts the swept value in the other
            // place.
            for (float sign : {1.0f, -1.0f}) {
                float y = a;
                float x = sign * b;
                track(worst, ulpError(reef::math::atan2(y, x), std::atan2(y, x)), y);
                track(worst, ulpError(reef::math::atan2(x, y), std::atan2(x, y)), y);
            }
        }
    }
    // Points on a grid, the aiming case: every direction around the cannon.
    for (int dy = -300; dy <= 300; dy += 3) {
        for (int dx = -300; dx <= 300; dx += 7) {
            auto y = static_cast<float>(dy);
            auto x = static_cast<float>(dx);
            // Packs the point into one number for the message: y = 3 and x = -300 are reported as
            // 2700. x stays within 300 of zero, so the two can be told apart again.
            track(worst, ulpError(reef::math::atan2(y, x), std::atan2(y, x)), y * 1000 + x);
        }
    }
    EXPECT_LE(worst.ulps, 1.0) << "atan2 at " << worst.at;
}

TEST(DeterministicMathTest, DegreesWithinOneUlpOfTheExactValue) {
    Worst worst;
    for (float degrees : linearSweep(-1080.0f, 1080.0f, 200000)) {
        // fmod is exact, so the reference's only roundings are those of pi / 180 and libm's.
        double radians = std::fmod(static_cast<double>(degrees), 360.0) * std::numbers::pi / 180;
        // An exact zero (the sine of 180 degrees) is judged against the reference's own rounding.
        const double slack = 1e-15;
        for (auto [got, exact] : {std::pair{reef::math::sinDegrees(degrees), std::sin(radians)},
                                  std::pair{reef::math::cosDegrees(degrees), std::cos(radians)}}) {
            // At 180 degrees the reference gives about 1.2e-16, because pi itself is rounded,
            // while the function gives 0. Measured in that number's own tiny units the difference
            // would be some nine million, so differences below the slack are not tracked.
            if (std::fabs(got - exact) > slack) {
                track(worst, ulpError(got, exact), degrees);
            }
        }
    }
    EXPECT_LE(worst.ulps, 1.0) << "at " << worst.at << " degrees";
    // These results must be exact, which needs the turns removed while the angle is still in
    // degrees. The sine of the float nearest pi is about -8.7e-8 instead, as the recorded table
    // below shows.
    EXPECT_EQ(reef::math::sinDegrees(180.0f), 0.0f);
    EXPECT_EQ(reef::math::cosDegrees(90.0f), 0.0f);
    EXPECT_EQ(reef::math::cosDegrees(-270.0f), 0.0f);
    EXPECT_EQ(reef::math::sinDegrees(30.0f), 0.5f);
    // -3510 degrees is nine and three quarter turns backwards, the same direction as 90 degrees.
    EXPECT_EQ(reef::math::sinDegrees(-3600.0f + 90.0f), 1.0f);
    EXPECT_EQ(reef::math::cosDegrees(3.6e9f), 1.0f);  // a whole number of turns, however large
    EXPECT_EQ(reef::math::atan2Degrees(1.0f, 1.0f), 45.0f);
    EXPECT_EQ(reef::math::atan2Degrees(-1.0f, 0.0f), -90.0f);
    EXPECT_EQ(reef::math::atan2Degrees(0.0f, -1.0f), 180.0f);
}

TEST(DeterministicMathTest, SpecialValuesFollowLibm) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(reef::math::sin(x))) << x;
        EXPECT_TRUE(std::isnan(reef::math::cos(x))) << x;
        EXPECT_TRUE(std::isnan(reef::math::sinDegrees(x))) << x;
    }
    // EXPECT_EQ treats -0 and 0 as equal, so the sign of zero has to be read from its bit.
    EXPECT_TRUE(std::signbit(reef::math::sin(-0.0f)));
    EXPECT_FALSE(std::signbit(reef::math::sin(0.0f)));
    EXPECT_EQ(reef::math::cos(0.0f), 1.0f);
    EXPECT_EQ(reef::math::cos(-0.0f), 1.0f);
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(reef::math::sin(tiny), tiny);

    struct Case {
        float y, x;
    };
    // The first rows are the signed zeros, where the sign of x alone decides between 0 and pi and
    // the sign of y decides the sign of the result: atan2(0, -0) is pi and atan2(-0, -0) is -pi.
    // The last two have a quotient too small or too large for a float.
    const Case table[] = {{0.0f, 0.0f},  {-0.0f, 0.0f},  {0.0f, -0.0f},   {-0.0f, -0.0f},
                          {0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, 1.0f},    {-0.0f, 1.0f},
                          {1.0f, 0.0f},  {-1.0f, -0.0f}, {inf, inf},      {-inf, inf},
                          {inf, -inf},   {-inf, -inf},   {inf, 5.0f},     {5.0f, inf},
                          {5.0f, -inf},  {-5.0f, -inf},  {1e-45f, 3e38f}, {3e38f, 1e-45f}};
    for (Case c : table) {
        float got = reef::math::atan2(c.y, c.x);
        float want = std::atan2(c.y, c.x);
        // Compared as bits so that -0 and 0 count as different.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
            << "atan2(" << c.y << ", " << c.x << ") = " << got << ", libm " << want;
    }
    // NaN results are tested by isnan because their bits are not fixed.
    EXPECT_TRUE(std::isnan(reef::math::atan2(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(reef::math::atan2(1.0f, nan)));
    EXPECT_TRUE(std::isnan(reef::math::atan2Degrees(nan, nan)));
}

// glibc's double exp2, exp and pow are within an ulp of a double: exact enough to judge floats.
// An infinity against an infinity gives a NaN error, which track leaves out.
TEST(DeterministicMathTest, Exp2AndExpWithinOneUlpOfLibm) {
    std::vector<float> values = floatSweep(4099);
    // The exponential easing's 2^(10 (t - 1)), and every exponent a float result can have.
    for (float x : linearSweep(-10.0f, 0.0f, 200000)) {
        values.push_back(x);
    }
    // Runs past both ends: 2^-149 is the smallest float, and 2^128 is already too large.
    for (float x : linearSweep(-152.0f, 130.0f, 200000)) {
        values.push_back(x);
    }
    // A scroll view's glide, e^(-rate dt), and the same range as exp2's for exp.
    for (float x : linearSweep(-2.0f, 0.0f, 100000)) {
        values.push_back(x);
    }
    // The same ends for e^x: below about -103 the result is under the smallest subnormal, and
    // above about 88.7 it overflows.
    for (float x : linearSweep(-105.0f, 90.0f, 200000)) {
        values.push_back(x);
    }
    Worst exp2Worst;
    Worst expWorst;
    for (float x : values) {
        track(exp2Worst, ulpError(reef::math::exp2(x), std::exp2(static_cast<double>(x))), x);
        track(expWorst, ulpError(reef::math::exp(x), std::exp(static_cast<double>(x))), x);
    }
    EXPECT_LE(exp2Worst.ulps, 1.0) << "exp2 at " << exp2Worst.at;
    EXPECT_LE(expWorst.ulps, 1.0) << "exp at " << expWorst.at;
}

TEST(DeterministicMathTest, PowWithinOneUlpOfLibm) {
    Worst worst;
    // The reported place packs both arguments, so base 0.5 to the power 2 appears as 502. For a
    // large base the exponent is lost to rounding.
    auto check = [&](float x, float y) {
        double exact = std::pow(static_cast<double>(x), static_cast<double>(y));
        track(worst, ulpError(reef::math::pow(x, y), exact), x * 1000 + y);
    };
    // The power easings: a time from 0 to 1 to a scene's rate.
    const float rates[] = {0.25f, 0.5f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.25f, 10.0f, 37.0f};
    for (float t : linearSweep(0.0f, 1.0f, 100000)) {
        for (float rate : rates) {
            check(t, rate);
        }
    }
    // Every binade of the base, results from subnormal to overflowing.
    const float exponents[] = {-3.5f, -1.0f, -0.5f, -1e-3f, 0.5f, 2.0f, 3.0f, 17.5f, 100.0f};
    for (float x : floatSweep(65537)) {
        // A negative base has no real result for the fractional exponents listed, so it is left to
        // the whole powers below.
        if (x > 0) {
            for (float y : exponents) {
                check(x, y);
            }
        }
    }
    // A negative base to a whole power.
    for (float x : linearSweep(-20.0f, 0.0f, 20000)) {
        for (float y : {-3.0f, -2.0f, 2.0f, 3.0f, 5.0f, 24.0f}) {
            check(x, y);
        }
    }
    EXPECT_LE(worst.ulps, 1.0) << "pow at " << worst.at;
}

TEST(DeterministicMathTest, ExponentialsAndPowersFollowLibmAtTheirEdges) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float x, y;
    };
    // C's table for pow, the edges of exp2's range and the powers exact in floats.
    const Case powTable[] = {
        {nan, 0.0f},     {nan, -0.0f},   {1.0f, nan},    {1.0f, inf},     {-1.0f, inf},
        {-1.0f, -inf},   {0.5f, inf},    {2.0f, inf},    {0.5f, -inf},    {2.0f, -inf},
        {-0.5f, inf},    {-2.0f, -inf},  {0.0f, 3.0f},   {-0.0f, 3.0f},   {-0.0f, -3.0f},
        {-0.0f, 2.0f},   {-0.0f, -2.0f}, {0.0f, -0.5f},  {-0.0f, 0.5f},   {0.0f, -inf},
        {0.0f, inf},     {inf, 0.5f},    {inf, -1.0f},   {-inf, 3.0f},    {-inf, -3.0f},
        {-inf, 2.0f},    {-inf, 0.5f},   {-inf, -0.5f},  {-2.0f, 3.0f},   {-2.0f, 1e10f},
        {-2.0f, -1e10f}, {-3.0f, 9.0f},  {2.0f, 127.0f}, {2.0f, 128.0f},  {2.0f, -149.0f},
        {2.0f, -150.0f}, {0.5f, 2.0f},   {4.0f, 0.5f},   {16.0f, -0.25f}, {3.0f, 1.0f},
        {0.3f, 1.0f},    {10.0f, 3.0f}};
    for (Case c : powTable) {
        float got = reef::math::pow(c.x, c.y);
        float want = std::pow(c.x, c.y);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
            << "pow(" << c.x << ", " << c.y << ") = " << got << ", libm " << want;
    }
    // Here the result must be NaN. -8 to the power 1/3 is among them although -2 is its cube root,
    // because pow gives a negative base a real result only for whole exponents.
    for (Case c : {Case{-8.0f, 1.0f / 3}, Case{-2.0f, 0.5f}, Case{-inf, nan}, Case{nan, 1.0f},
                   Case{2.0f, nan}}) {
        EXPECT_TRUE(std::isnan(reef::math::pow(c.x, c.y))) << c.x << ", " << c.y;
    }
    // Covers both sides of each limit: 127 is finite and 128 infinite, -126 is the smallest normal
    // result, -149 the smallest subnormal, and -150 and -151 round to 0.
    const float exp2Table[] = {-inf,   inf,    0.0f,    -0.0f,   1.0f,    -1.0f,   10.0f, -10.0f,
                               127.0f, 128.0f, -126.0f, -149.0f, -150.0f, -151.0f, 1e30f, -1e30f};
    for (float x : exp2Table) {
        EXPECT_EQ(std::bit_cast<uint32_t>(reef::math::exp2(x)),
                  std::bit_cast<uint32_t>(std::exp2(x)))
            << "exp2(" << x << ")";
    }
    EXPECT_EQ(reef::math::exp2(-149.0f), tiny);
    EXPECT_EQ(reef::math::exp(0.0f), 1.0f);
    EXPECT_EQ(reef::math::exp(-inf), 0.0f);
    EXPECT_EQ(reef::math::exp(inf), inf);
    // e^89 is about 4.5e38, above the largest float at about 3.4e38.
    EXPECT_EQ(reef::math::exp(89.0f), inf);
    EXPECT_TRUE(std::isnan(reef::math::exp2(nan)));
    EXPECT_TRUE(std::isnan(reef::math::exp(nan)));
}

// Names the function in a row of the recorded table; a failure prints the position in this list,
// starting from 0.
enum class Function { Sin, Cos, SinDegrees, CosDegrees, Atan2, Atan2Degrees, Exp2, Exp, Pow };

// Gives the one- and two-argument functions a common shape so the table can hold them together.
// Functions of one argument ignore b, and for Atan2 and Atan2Degrees a is y and b is x.
float evaluate(Function f, float a, float b) {
    switch (f) {
        case Function::Sin:
            return reef::math::sin(a);
        case Function::Cos:
            return reef::math::cos(a);
        case Function::SinDegrees:
            return reef::math::sinDegrees(a);
        case Function::CosDegrees:
            return reef::math::cosDegrees(a);
        case Function::Atan2:
            return reef::math::atan2(a, b);
        case Function::Atan2Degrees:
            return reef::math::atan2Degrees(a, b);
        case Function::Exp2:
            return reef::math::exp2(a);
        case Function::Exp:
            return reef::math::exp(a);
        case Function::Pow:
            return reef::math::pow(a, b);
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a missing case.
    return 0;
}

// The bits these inputs give, recorded once: a processor, compiler or flag that changed any of
// them would change the game's floats and break every recorded replay.
TEST(DeterministicMathTest, GivesTheRecordedBitsOnEveryProcessor) {
    using enum Function;
    struct Case {
        Function f;
        float a, b;
        // The expected float as its bit pattern, so that nothing is rounded in writing it down.
        uint32_t bits;
    };
    // Arguments are hexadecimal floats, which name one float exactly with no decimal conversion.
    // Some rows can be checked by hand: exp2 of -0x1.4p+3, which is -10, is 0x3A800000, or 2^-10.
    // 0x1.c9c38p+24 degrees is 30,000,000, or 83,333 turns and 120 degrees, so its cosine is
    // 0xBF000000, or -0.5.
    const Case table[] = {
        {Sin, 0x1p-1f, 0, 0x3EF57744},
        {Sin, 0x1p+0f, 0, 0x3F576AA4},
        {Sin, -0x1p+0f, 0, 0xBF576AA4},
        {Sin, 0x1.921fb6p-1f, 0, 0x3F3504F3},
        {Sin, 0x1.921fb6p+0f, 0, 0x3F800000},
        {Sin, 0x1.921fb6p+1f, 0, 0xB3BBBD2E},
        {Sin, -0x1.921fb6p+1f, 0, 0x33BBBD2E},
        {Sin, 0x1.2d97c8p+2f, 0, 0xBF800000},
        {Sin, 0x1.921fb6p+2f, 0, 0x343BBD2E},
        {Sin, 0x1.99999ap-4f, 0, 0x3DCC7577},
        {Sin, 0x1.4p+1f, 0, 0x3F193578},
        {Sin, -0x1.dp+2f, 0, 0xBF52B56E},
        {Sin, 0x1.4p+3f, 0, 0xBF0B44F8},
        {Sin, 0x1.9p+6f, 0, 0xBF01A12E},
        {Sin, 0x1.f44p+9f, 0, 0x3F7ECA46},
        {Sin, 0x1.81cd6cp+13f, 0, 0xBF344B08},
        {Sin, 0x1.e848p+19f, 0, 0xBEB33259},
        {Sin, 0x1p+26f, 0, 0x3ED76DD7},
        {Sin, 0x1.2a05f2p+33f, 0, 0xBEF99A64},
        {Sin, 0x1.0f0cfp+73f, 0, 0xBF3BECC4},
        {Sin, 0x1.ff933cp+127f, 0, 0xBE79F163},
        {Sin, 0x1.0624dep-10f, 0, 0x3A83126E},
        {Sin, 0x1.79ca1p-67f, 0, 0x1E3CE508},
        {Cos, 0x1p-1f, 0, 0x3F60A940},
        {Cos, 0x1p+0f, 0, 0x3F0A5140},
        {Cos, -0x1p+0f, 0, 0x3F0A5140},
        {Cos, 0x1.921fb6p-1f, 0, 0x3F3504F3},
        {Cos, 0x1.921fb6p+0f, 0, 0xB33BBD2E},
        {Cos, 0x1.921fb6p+1f, 0, 0xBF800000},
        {Cos, -0x1.921fb6p+1f, 0, 0xBF800000},
        {Cos, 0x1.2d97c8p+2f, 0, 0x324CDE2E},
        {Cos, 0x1.921fb6p+2f, 0, 0x3F800000},
        {Cos, 0x1.99999ap-4f, 0, 0x3F7EB898},
        {Cos, 0x1.4p+1f, 0, 0xBF4D17BF},
        {Cos, -0x1.dp+2f, 0, 0x3F11637B},
        {Cos, 0x1.4p+3f, 0, 0xBF56CD64},
        {Cos, 0x1.9p+6f, 0, 0x3F5CC0EE},
        {Cos, 0x1.f44p+9f, 0, 0x3DC6DFFC},
        {Cos, 0x1.81cd6cp+13f, 0, 0x3F35BE20},
        {Cos, 0x1.e848p+19f, 0, 0x3F6FCEFD},
        {Cos, 0x1p+26f, 0, 0xBF683C6D},
        {Cos, 0x1.2a05f2p+33f, 0, 0x3F5F84C5},
        {Cos, 0x1.0f0cfp+73f, 0, 0x3F2DD6F7},
        {Cos, 0x1.ff933cp+127f, 0, 0x3F7841CA},
        {Cos, 0x1.0624dep-10f, 0, 0x3F7FFFF8},
        {Cos, 0x1.79ca1p-67f, 0, 0x3F800000},
        {SinDegrees, 0x1p+0f, 0, 0x3C8EF859},
        {SinDegrees, 0x1.18p+4f, 0, 0x3E99F61C},
        {SinDegrees, 0x1.68p+5f, 0, 0x3F3504F3},
        {SinDegrees, 0x1.ep+5f, 0, 0x3F5DB3D7},
        {SinDegrees, 0x1.67999ap+6f, 0, 0x3F7FFFE6},
        {SinDegrees, 0x1.edp+6f, 0, 0x3F5616D9},
        {SinDegrees, -0x1.9p+7f, 0, 0x3EAF1D44},
        {SinDegrees, 0x1.67p+8f, 0, 0xBC8EF859},
        {SinDegrees, 0x1.688p+9f, 0, 0x3C8EF859},
        {SinDegrees, -0x1.86ap+16f, 0, 0x3F7C1C5C},
        {SinDegrees, 0x1.c9c38p+24f, 0, 0x3F5DB3D7},
        {CosDegrees, 0x1p+0f, 0, 0x3F7FF605},
        {CosDegrees, 0x1.18p+4f, 0, 0x3F7426CB},
        {CosDegrees, 0x1.68p+5f, 0, 0x3F3504F3},
        {CosDegrees, 0x1.ep+5f, 0, 0x3F000000},
        {CosDegrees, 0x1.67999ap+6f, 0, 0x3AE4C29C},
        {CosDegrees, 0x1.edp+6f, 0, 0xBF0C5CF2},
        {CosDegrees, -0x1.9p+7f, 0, 0xBF708FB2},
        {CosDegrees, 0x1.67p+8f, 0, 0x3F7FF605},
        {CosDegrees, 0x1.688p+9f, 0, 0x3F7FF605},
        {CosDegrees, -0x1.86ap+16f, 0, 0x3E31D0D4},
        {CosDegrees, 0x1.c9c38p+24f, 0, 0xBF000000},
        {Atan2, 0x1p+0f, 0x1p+1f, 0x3EED6338},
        {Atan2, -0x1.8p+1f, 0x1p+2f, 0xBF24BC7D},
        {Atan2, 0x1.f4p+7f, -0x1.1p+4f, 0x3FD1C0A7},
        {Atan2, -0x1.0624dep-10f, -0x1.4p+2f, 0xC0490C94},
        {Atan2, 0x1.4p+9f, 0x1.68p+8f, 0x3F8779E0},
        {Atan2, 0x1.4f8b58p-17f, 0x1.86ap+16f, 0x2EDBE6FE},
        {Atan2, 0x1.cp+2f, 0x1.c001a4p+2f, 0x3F490F63},
        {Atan2, -0x1.ep+8f, 0x1p-1f, 0xBFC8EDB9},
        {Atan2Degrees, 0x1p+0f, 0x1p+1f, 0x41D4853A},
        {Atan2Degrees, -0x1.8p+1f, 0x1p+2f, 0xC2137AC6},
        {Atan2Degrees, 0x1.f4p+7f, -0x1.1p+4f, 0x42BBC7BE},
        {Atan2Degrees, -0x1.0624dep-10f, -0x1.4p+2f, 0xC333FD11},
        {Atan2Degrees, 0x1.4p+9f, 0x1.68p+8f, 0x427291A9},
        {Atan2Degrees, 0x1.4f8b58p-17f, 0x1.86ap+16f, 0x31C4DDE6},
        {Atan2Degrees, 0x1.cp+2f, 0x1.c001a4p+2f, 0x4233FF95},
        {Atan2Degrees, -0x1.ep+8f, 0x1p-1f, 0xC2B3E171},
        {Exp2, -0x1.4p+3f, 0, 0x3A800000},
        {Exp2, -0x1.ccccccp+2f, 0, 0x3BDEDC69},
        {Exp2, -0x1p+0f, 0, 0x3F000000},
        {Exp2, -0x1.99999ap-4f, 0, 0x3F6EDB40},
        {Exp2, 0x1.8p-1f, 0, 0x3FD744FD},
        {Exp2, 0x1.6p+4f, 0, 0x4A800000},
        {Exp2, -0x1.2cp+7f, 0, 0x00000000},
        {Exp2, 0x1.fcp+6f, 0, 0x7F000000},
        {Exp2, -0x1.19999ap+1f, 0, 0x3E5EDC66},
        {Exp, -0x1.333334p-4f, 0, 0x3F6D8099},
        {Exp, -0x1.5p-1f, 0, 0x3F04CFA1},
        {Exp, -0x1.99999ap-5f, 0, 0x3F7383C6},
        {Exp, 0x1p+0f, 0, 0x402DF854},
        {Exp, 0x1.4p+3f, 0, 0x46AC14EE},
        {Exp, -0x1.5p+6f, 0, 0x02E0F96D},
        {Exp, 0x1.5ep+6f, 0, 0x7E96BAB3},
        {Pow, 0x1.99999ap-4f, 0x1p+1f, 0x3C23D70B},
        {Pow, 0x1.333334p-2f, 0x1.8p+1f, 0x3CDD2F1C},
        {Pow, 0x1.e66666p-1f, 0x1.4p+2f, 0x3F461681},
        {Pow, 0x1.fffffep-1f, 0x1.8p+1f, 0x3F7FFFFD},
        {Pow, 0x1.47ae14p-7f, 0x1.4p+1f, 0x3727C5AC},
        {Pow, 0x1.4p+1f, 0x1.2p+3f, 0x456E6B28},
        {Pow, 0x1.8p+0f, -0x1.4p+2f, 0x3E06D905},
        {Pow, -0x1.8p+1f, 0x1.4p+2f, 0xC3730000},
        {Pow, 0x1.99999ap-1f, 0x1.d8p+2f, 0x3E458283},
    };
    for (const Case& c : table) {
        float got = evaluate(c.f, c.a, c.b);
        // No tolerance here: a result one unit off passes the accuracy tests but fails this one.
        // The message prints its floats in hexadecimal, the notation of the table, so a failing
        // row can be found by its arguments.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), c.bits)
            << "function " << static_cast<int>(c.f) << " of " << std::hexfloat << c.a << ", " << c.b
            << " gave " << got;
    }
}

}  // namespace
