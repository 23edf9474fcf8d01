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

}  // namespace reef::math
