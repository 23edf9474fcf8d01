#include "reef/base/DeterministicMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace reef::math {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kInverseSqrt3 = 0x1.279a74590331cp-1;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLog2OfE = 0x1.71547652b82fep+0;
constexpr float kSqrt2 = 0x1.6a09e6p+0f;
// Beyond these powers of two every float result is an infinity or zero.
constexpr double kExp2Overflow = 200;
constexpr double kExp2Underflow = -200;

// pi/2 in three parts: the first two have at most 27 significant bits, so k times them is
// exact for |k| < 2^26, and the reduction loses nothing for |x| < 2^26.
constexpr double kHalfPi1 = 0x1.921fb54p+0;
constexpr double kHalfPi2 = 0x1.10b461p-30;
constexpr double kHalfPi3 = 0x1.a62633145c06ep-58;
constexpr float kCodyWaiteLimit = 0x1p26f;

// The first 320 bits of the fraction of 2/pi, for reducing large arguments.
constexpr uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
                                       0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0};

// An angle as r + quadrant * pi/2, with |r| <= pi/4 (a little more for large arguments).
struct Reduced {
    double r;
    unsigned quadrant;
};

Reduced reduceCodyWaite(double x) {
    double k = static_cast<double>(static_cast<int64_t>(x * kTwoOverPi + (x < 0 ? -0.5 : 0.5)));
    double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    return {r, static_cast<unsigned>(static_cast<int64_t>(k) & 3)};
}

// For |x| >= 2^26: x = m * 2^e with a 24-bit integer m. Only the bits of 2/pi from weight
// 2^-(e-1) on matter mod 4; 96 of them times m, in integers, give the quadrant and a fraction
// exact to 2^-70.
Reduced reducePayneHanek(float x) {
    uint32_t bits = std::bit_cast<uint32_t>(x);
    int e = static_cast<int>((bits >> 23) & 0xff) - 150;  // x = m * 2^e, here e >= 3
    uint64_t m = (bits & 0x7fffff) | 0x800000;
    int first = e - 2;  // index of the first bit of 2/pi that counts
    int word = first / 32;
    int offset = first % 32;
    unsigned __int128 window = 0;
    for (int i = 0; i < 4; ++i) {
        window = (window << 32) | kTwoOverPiBits[word + i];
    }
    window = (window << offset) >> 32;       // 96 bits, the top one of weight 2^-(e-1)
    unsigned __int128 product = window * m;  // x * 2/pi mod 2^26, in units of 2^-94
    unsigned __int128 rounded = (product + (static_cast<unsigned __int128>(1) << 93)) >> 94;
    auto fraction = static_cast<__int128>(product - (rounded << 94));  // in [-2^93, 2^93)
    double turns = static_cast<double>(static_cast<int64_t>(fraction >> 30)) * 0x1p-64;
    unsigned quadrant = static_cast<unsigned>(rounded) & 3;
    return {turns * kHalfPi, quadrant};
}

Reduced reduce(float x) {
    float magnitude = x < 0 ? -x : x;
    if (magnitude < kCodyWaiteLimit) {
        return reduceCodyWaite(x);
    }
    Reduced reduced = reducePayneHanek(magnitude);
    if (x < 0) {
        reduced.r = -reduced.r;
        reduced.quadrant = (4 - reduced.quadrant) & 3;
    }
    return reduced;
}

// Taylor polynomials on |r| <= pi/4 + a little: the first term left out is below 2^-44.
double sinPolynomial(double r) {
    double s = r * r;
    double p = 1.0 / 6227020800.0;
    p = p * s - 1.0 / 39916800.0;
    p = p * s + 1.0 / 362880.0;
    p = p * s - 1.0 / 5040.0;
    p = p * s + 1.0 / 120.0;
    p = p * s - 1.0 / 6.0;
    return r + r * s * p;
}

double cosPolynomial(double r) {
    double s = r * r;
    double p = -1.0 / 87178291200.0;
    p = p * s + 1.0 / 479001600.0;
    p = p * s - 1.0 / 3628800.0;
    p = p * s + 1.0 / 40320.0;
    p = p * s - 1.0 / 720.0;
    p = p * s + 1.0 / 24.0;
    p = p * s - 0.5;
    return 1.0 + s * p;
}

double sinOfReduced(Reduced a) {
    switch (a.quadrant) {
        case 0:
            return sinPolynomial(a.r);
        case 1:
            return cosPolynomial(a.r);
        case 2:
            return -sinPolynomial(a.r);
        default:
            return -cosPolynomial(a.r);
    }
}

// cos(r + q pi/2) = sin(r + (q + 1) pi/2).
double cosOfReduced(Reduced a) {
    return sinOfReduced({a.r, (a.quadrant + 1) & 3});
}

bool isNan(float x) {
    return x != x;
}
bool isInfinite(float x) {
    return x - x != 0 && !isNan(x);
}

// atan(t) for 0 <= t <= 1: above tan(pi/12) it is pi/6 + atan of (t - 1/sqrt3) / (1 + t/sqrt3),
// which is at most tan(pi/12) in size, where the odd series has converged below 2^-46 by t^21.
double atanUnit(double t) {
    double base = 0;
    if (t > 0.2679491924311227) {
        t = (t - kInverseSqrt3) / (1.0 + t * kInverseSqrt3);
        base = kSixthPi;
    }
    double s = t * t;
    double p = 1.0 / 21.0;
    p = p * s - 1.0 / 19.0;
    p = p * s + 1.0 / 17.0;
    p = p * s - 1.0 / 15.0;
    p = p * s + 1.0 / 13.0;
    p = p * s - 1.0 / 11.0;
    p = p * s + 1.0 / 9.0;
    p = p * s - 1.0 / 7.0;
    p = p * s + 1.0 / 5.0;
    p = p * s - 1.0 / 3.0;
    return base + (t + t * s * p);
}

// atan2 in double, in (-pi, pi], following C's table for zeros and infinities.
double atan2Exact(float y, float x) {
    double ay = y < 0 ? -static_cast<double>(y) : y;
    double ax = x < 0 ? -static_cast<double>(x) : x;
    bool xNegative = std::signbit(x);
    double angle;
    if (ay == 0 && ax == 0) {
        angle = 0;
    } else if (isInfinite(x) && isInfinite(y)) {
        angle = kQuarterPi;
    } else if (ay <= ax) {
        angle = atanUnit(ay / ax);
    } else {
        angle = kHalfPi - atanUnit(ax / ay);
    }
    if (xNegative) {
        angle = kPi - angle;
    }
    return std::signbit(y) ? -angle : angle;
}

// An angle in degrees as r + quadrant * 90 degrees, r in radians: the remainder by 90 degrees is
// exact, so sinDegrees(180) is 0 and not the sine of pi rounded to a float.
Reduced reduceDegrees(float degrees) {
    double d = degrees;
    double magnitude = d < 0 ? -d : d;
    if (magnitude >= 0x1p24) {
        // An integer m * 2^e: its remainder by 360 in integers, doubling e times.
        uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(magnitude));
        int e = static_cast<int>((bits >> 23) & 0xff) - 150;
        uint64_t remainder = ((bits & 0x7fffff) | 0x800000) % 360;
        for (int i = 0; i < e; ++i) {
            remainder = remainder * 2 % 360;
        }
        d = d < 0 ? -static_cast<double>(remainder) : static_cast<double>(remainder);
    }
    double k = static_cast<double>(static_cast<int64_t>(d / 90.0 + (d < 0 ? -0.5 : 0.5)));
    double r = d - k * 90.0;
    return {r * kDegreesToRadians, static_cast<unsigned>(static_cast<int64_t>(k) & 3)};
}

bool isUndefinedAngle(float x) {
    return isNan(x) || isInfinite(x);
}

// 2^t for |t| <= 200, as a double within a few double ulps: t = k + f with a whole k and
// |f| <= 1/2; e^(f ln 2) by its Taylor series (the first term left out is below 2^-57), then
// scaled by 2^k exactly. Beyond the bounds the float result is an infinity or zero anyway.
double exp2Double(double t) {
    if (t > kExp2Overflow) {
        return std::numeric_limits<double>::infinity();
    }
    if (t < kExp2Underflow) {
        return 0;
    }
    double k = static_cast<double>(static_cast<int>(t < 0 ? t - 0.5 : t + 0.5));
    double y = (t - k) * kLn2;  // t - k is exact
    double p = 1.0 / 6227020800.0;
    p = p * y + 1.0 / 479001600.0;
    p = p * y + 1.0 / 39916800.0;
    p = p * y + 1.0 / 3628800.0;
    p = p * y + 1.0 / 362880.0;
    p = p * y + 1.0 / 40320.0;
    p = p * y + 1.0 / 5040.0;
    p = p * y + 1.0 / 720.0;
    p = p * y + 1.0 / 120.0;
    p = p * y + 1.0 / 24.0;
    p = p * y + 1.0 / 6.0;
    p = p * y + 0.5;
    p = p * y + 1.0;
    double power =
        std::bit_cast<double>(static_cast<uint64_t>(static_cast<int64_t>(k) + 1023) << 52);
    return (1.0 + y * p) * power;
}

// log2(a) for a finite a > 0: a = m * 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172, where the odd series has converged
// below 2^-55 by s^21. A power of two gives its exponent exactly.
double log2OfPositive(float a) {
    int bias = 127;
    if (a < std::numeric_limits<float>::min()) {
        a *= 0x1p24f;  // a subnormal, made normal exactly
        bias += 24;
    }
    uint32_t bits = std::bit_cast<uint32_t>(a);
    int e = static_cast<int>(bits >> 23) - bias;
    float m = std::bit_cast<float>((bits & 0x7fffff) | 0x3f800000);
    if (m > kSqrt2) {
        m /= 2;
        ++e;
    }
    double s = (static_cast<double>(m) - 1.0) / (static_cast<double>(m) + 1.0);
    double s2 = s * s;
    double p = 1.0 / 19.0;
    p = p * s2 + 1.0 / 17.0;
    p = p * s2 + 1.0 / 15.0;
    p = p * s2 + 1.0 / 13.0;
    p = p * s2 + 1.0 / 11.0;
    p = p * s2 + 1.0 / 9.0;
    p = p * s2 + 1.0 / 7.0;
    p = p * s2 + 1.0 / 5.0;
    p = p * s2 + 1.0 / 3.0;
    double lnM = 2.0 * (s + s * s2 * p);
    return static_cast<double>(e) + lnM * kLog2OfE;
}

bool isWhole(float y) {
    float magnitude = y < 0 ? -y : y;
    if (magnitude >= 0x1p23f) {
        return true;  // floats this large have no fraction
    }
    return static_cast<float>(static_cast<int32_t>(y)) == y;
}

// Only whole floats below 2^24 can be odd.
bool isOddWhole(float y) {
    float magnitude = y < 0 ? -y : y;
    return magnitude < 0x1p24f && isWhole(y) && (static_cast<int32_t>(y) & 1) != 0;
}

// pow of a = |x| > 0 (finite or not) by a y that is not a NaN, zero or an infinity.
double powOfMagnitude(float a, float y) {
    if (isInfinite(a)) {
        return y > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return exp2Double(static_cast<double>(y) * log2OfPositive(a));
}

// pow(|x|, y) for an infinite y.
double powByInfinity(float a, float y) {
    if (a == 1) {
        return 1;
    }
    return (a > 1) == (y > 0) ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

float sin(float x) {
    if (isUndefinedAngle(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (x == 0) {
        return x;  // keeps the sign of a zero
    }
    return static_cast<float>(sinOfReduced(reduce(x)));
}

float cos(float x) {
    if (isUndefinedAngle(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(cosOfReduced(reduce(x)));
}

float atan2(float y, float x) {
    if (isNan(x) || isNan(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(atan2Exact(y, x));
}

float atan(float x) {
    return atan2(x, 1.0f);
}

float sinDegrees(float degrees) {
    if (isUndefinedAngle(degrees)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (degrees == 0) {
        return degrees;
    }
    return static_cast<float>(sinOfReduced(reduceDegrees(degrees)));
}

float cosDegrees(float degrees) {
    if (isUndefinedAngle(degrees)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(cosOfReduced(reduceDegrees(degrees)));
}

float atan2Degrees(float y, float x) {
    if (isNan(x) || isNan(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(atan2Exact(y, x) * kRadiansToDegrees);
}

float exp2(float x) {
    if (isNan(x)) {
        return x;
    }
    return static_cast<float>(exp2Double(x));
}

float exp(float x) {
    if (isNan(x)) {
        return x;
    }
    return static_cast<float>(exp2Double(static_cast<double>(x) * kLog2OfE));
}

// C's table: pow(x, 0) and pow(1, y) are 1 even for a NaN; a negative x wants a whole y, and an
// odd whole y keeps the sign of x (of a zero too).
float pow(float x, float y) {
    if (y == 0 || x == 1) {
        return 1;
    }
    if (y == 1) {
        return x;
    }
    if (isNan(x) || isNan(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    float a = x < 0 ? -x : x;
    if (isInfinite(y)) {
        return static_cast<float>(powByInfinity(a, y));
    }
    bool negative = std::signbit(x);
    if (negative && a != 0 && !isInfinite(a) && !isWhole(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    double magnitude;
    if (a == 0) {
        magnitude = y < 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else {
        magnitude = powOfMagnitude(a, y);
    }
    return static_cast<float>(negative && isOddWhole(y) ? -magnitude : magnitude);
}

}  // namespace reef::math
