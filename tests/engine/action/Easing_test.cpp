/*
 * Checks the easing curves against hand-computed points, their mirror images and each other. Tests
 * that must hold for the whole table walk reef::kEaseCurves, so a curve added there is covered
 * without an edit here, while the listed points pin the formulas themselves. The value ease()
 * returns, kept or fresh, is compared bit for bit with the curve function behind it, and the codes
 * and names that stored data depends on are pinned as literals.
 */
#include "reef/action/Easing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using reef::EaseKind;

// Kinds come in table order, and that position is the number gtest puts at the end of each
// EveryCurve test's name.
std::vector<EaseKind> allKinds() {
    std::vector<EaseKind> kinds;
    for (const reef::EaseCurve& curve : reef::kEaseCurves)
        kinds.push_back(curve.kind);
    return kinds;
}

class EveryCurve : public ::testing::TestWithParam<EaseKind> {};

TEST_P(EveryCurve, StartsAtZeroAndEndsAtOneExactly) {
    // Exact equality is needed at both ends: a curve that stopped a rounding error short of 1
    // would leave whatever it drives just off its target.
    EXPECT_EQ(reef::ease(GetParam(), 0), 0.0f);
    EXPECT_EQ(reef::ease(GetParam(), 1), 1.0f);
}

TEST_P(EveryCurve, ClampsProgressOutsideTheRange) {
    // The clamp is on the progress going in, not on the value coming out: between 0 and 1 the back
    // and elastic curves still leave the range.
    EXPECT_EQ(reef::ease(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(reef::ease(GetParam(), 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, ::testing::ValuesIn(allKinds()));

TEST(Easing, MirroredKindPlaysTheCurveBackwards) {
    for (EaseKind kind : allKinds()) {
        if (kind == EaseKind::Instant)
            continue;  // it has no mirror among the kinds
        EaseKind back = reef::easing::reversed(kind);
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
            // Playing backwards turns both axes round: for PowerIn at its usual rate 2 and t =
            // 0.25 the right side is 1 - 0.75 * 0.75 = 0.4375, which PowerOut must give. The
            // tolerance covers the rounding of the two subtractions.
            EXPECT_NEAR(reef::ease(back, t), 1 - reef::ease(kind, 1 - t), 1e-5)
                << static_cast<int>(kind) << " at " << t;
        }
    }
}

struct Midpoint {
    EaseKind kind;
    // Zero asks ease() for the curve's usual parameter, so rows for curves without one can pass 0
    // too.
    float parameter;
    float t;
    float expected;
};

class KnownPoints : public ::testing::TestWithParam<Midpoint> {};

TEST_P(KnownPoints, MatchTheCurvesFormula) {
    const Midpoint& m = GetParam();
    EXPECT_NEAR(reef::ease(m.kind, m.t, m.parameter), m.expected, 1e-5)
        << static_cast<int>(m.kind) << " at " << m.t;
}

// The sine of 45 degrees, about 0.7071: half of a quarter turn, which is where the sine curves
// stand at the points listed below.
const float kSqrtHalf = std::numbers::sqrt2_v<float> / 2;

// The expected values come from the formulas by hand. PowerInOut at 0.25 runs the in-half at
// double speed and half height: 0.5 * 0.5^2 = 0.125. ExponentialIn at 0.5 is 2^(10 * -0.5) =
// 0.03125, and ElasticOut adds half of that to 1, giving 1.015625. BounceIn is 1 - BounceOut, so 1
// - 0.765625 = 0.234375 at the middle, and BounceInOut halves that at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Easing, KnownPoints,
    ::testing::Values(
        Midpoint{EaseKind::Instant, 0, 0.99f, 0}, Midpoint{EaseKind::Linear, 0, 0.3f, 0.3f},
        Midpoint{EaseKind::SineIn, 0, 0.5f, 1 - kSqrtHalf},
        Midpoint{EaseKind::SineOut, 0, 0.5f, kSqrtHalf},
        Midpoint{EaseKind::SineInOut, 0, 0.25f, (1 - kSqrtHalf) / 2},
        Midpoint{EaseKind::SineInOut, 0, 0.5f, 0.5f}, Midpoint{EaseKind::PowerIn, 2, 0.5f, 0.25f},
        Midpoint{EaseKind::PowerIn, 0, 0.5f, 0.25f},  // the usual rate is 2
        Midpoint{EaseKind::PowerIn, 4, 0.5f, 0.0625f}, Midpoint{EaseKind::PowerOut, 2, 0.5f, 0.75f},
        Midpoint{EaseKind::PowerInOut, 2, 0.25f, 0.125f},
        Midpoint{EaseKind::CubicIn, 0, 0.5f, 0.125f}, Midpoint{EaseKind::CubicOut, 0, 0.5f, 0.875f},
        Midpoint{EaseKind::CubicInOut, 0, 0.25f, 0.0625f},
        Midpoint{EaseKind::CubicInOut, 0, 0.75f, 0.9375f},
        Midpoint{EaseKind::ExponentialIn, 0, 0.5f, 0.03125f},
        Midpoint{EaseKind::ExponentialOut, 0, 0.5f, 0.96875f},
        Midpoint{EaseKind::ExponentialInOut, 0, 0.5f, 0.5f},
        Midpoint{EaseKind::BackIn, 0, 0.5f, -0.0876975f},
        Midpoint{EaseKind::BackOut, 0, 0.5f, 1.0876975f},
        Midpoint{EaseKind::BackInOut, 0, 0.5f, 0.5f},
        Midpoint{EaseKind::ElasticOut, 0.3f, 0.5f, 1.015625f},
        Midpoint{EaseKind::ElasticOut, 0, 0.5f, 1.015625f},  // the usual period
        Midpoint{EaseKind::ElasticIn, 0.3f, 0.5f, -0.015625f},
        Midpoint{EaseKind::ElasticInOut, 0.3f, 0.5f, 0.5f},
        Midpoint{EaseKind::BounceOut, 0, 0.5f, 0.765625f},
        Midpoint{EaseKind::BounceOut, 0, 1 / 2.75f, 1.0f},
        Midpoint{EaseKind::BounceIn, 0, 0.5f, 0.234375f},
        Midpoint{EaseKind::BounceInOut, 0, 0.25f, 0.1171875f}));

TEST(Easing, FreeFunctionsAreTheKindsCurves) {
    for (float t : {0.2f, 0.6f}) {
        EXPECT_EQ(reef::easing::sineInOut(t), reef::ease(EaseKind::SineInOut, t));
        EXPECT_EQ(reef::easing::elasticOut(t, 0.45f), reef::ease(EaseKind::ElasticOut, t, 0.45f));
        // Cubic is power at rate 3, and exact equality means the two may not even round
        // differently.
        EXPECT_EQ(reef::easing::powerOut(t, 3), reef::easing::cubicOut(t));
        EXPECT_EQ(reef::easing::bounceIn(t), reef::ease(EaseKind::BounceIn, t));
    }
}

// ease() keeps its last values; a kept value must be the curve's own, to the bit, whatever
// curves, parameters and progress values came between (sparks ask for the same ones again).
TEST(Easing, KeptValuesAreTheCurvesOwnBits) {
    const float parameters[] = {0, 0.45f, 3};
    for (int round = 0; round < 3; ++round) {
        // Progress runs from -0.02 to 1.02, so the curve's own function has to agree with ease()
        // outside the range as well.
        for (int i = -20; i <= 1020; ++i) {
            // The first two rounds ask for identical values; the third shifts each by a hair, so a
            // kept value matched only approximately would be returned for the wrong progress.
            const float t = static_cast<float>(i) / 1000 + (round == 2 ? 1e-7f : 0);
            for (const reef::EaseCurve& curve : reef::kEaseCurves) {
                for (float parameter : parameters) {
                    // Mirrors the rule ease() applies to its parameter, because curve.at is handed
                    // the final value directly.
                    const float usual = parameter > 0 ? parameter : curve.usualParameter;
                    const float direct = curve.at(t, usual);
                    const float eased = reef::ease(curve.kind, t, parameter);
                    ASSERT_EQ(std::bit_cast<uint32_t>(eased), std::bit_cast<uint32_t>(direct))
                        << curve.name << " at " << t << " with " << parameter;
                }
            }
        }
    }
}

TEST(Easing, BackAndElasticOvershootWhileTheOthersStayInRange) {
    float lowest = 0;
    float highest = 1;
    for (int i = 0; i <= 100; ++i) {
        float t = static_cast<float>(i) / 100;
        // The extremes start at the curve's end values 0 and 1, so they move only if a curve
        // really overshoots.
        lowest = std::min(lowest, reef::easing::backIn(t));
        highest = std::max(highest, reef::easing::elasticOut(t));
        for (EaseKind kind : {EaseKind::SineInOut, EaseKind::CubicInOut, EaseKind::BounceOut,
                              EaseKind::ExponentialInOut}) {
            EXPECT_GE(reef::ease(kind, t), 0.0f);
            EXPECT_LE(reef::ease(kind, t), 1.0f);
        }
    }
    EXPECT_LT(lowest, -0.09f);  // about 10 % below the start
    EXPECT_GT(highest, 1.3f);
}

TEST(Easing, SceneFileCodesAndSourceNamesStayPut) {
    // Scene files store the code and sources the name: renumbering or renaming breaks them.
    struct Known {
        uint32_t code;
        std::string_view name;
        EaseKind kind;
    };
    for (Known known :
         {Known{0, "instant", EaseKind::Instant}, Known{1, "linear", EaseKind::Linear},
          Known{5, "powerIn", EaseKind::PowerIn},
          Known{13, "exponentialInOut", EaseKind::ExponentialInOut},
          Known{18, "elasticOut", EaseKind::ElasticOut},
          Known{22, "bounceInOut", EaseKind::BounceInOut}}) {
        EXPECT_EQ(reef::easeKindFromCode(known.code), known.kind) << known.name;
        EXPECT_EQ(reef::easeKindFromName(known.name), known.kind) << known.name;
        EXPECT_EQ(reef::easeCurve(known.kind).name, known.name);
    }
    // One past bounceInOut's 22: an unknown code yields no kind instead of falling back to some
    // curve.
    EXPECT_EQ(reef::easeKindFromCode(23), std::nullopt);
    EXPECT_EQ(reef::easeKindFromName("SineIn"), std::nullopt);  // names are case-sensitive
}

TEST(Easing, EveryNameLeadsBackToItsKind) {
    // Two curves sharing a name would fail here, since a lookup can return only one of their
    // kinds.
    for (const reef::EaseCurve& curve : reef::kEaseCurves)
        EXPECT_EQ(reef::easeKindFromName(curve.name), curve.kind) << curve.name;
}

}  // namespace
