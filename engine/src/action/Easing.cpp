#include "reef/action/Easing.h"

#include <array>
#include <bit>
#include <cstdint>
#include <numbers>

#include "reef/base/DeterministicMath.h"

namespace reef {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoots of about 10 %; the in-out curve compresses each half, so it needs a larger one.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Pins the ends to exactly 0 and 1, so curves that only approach them (exponential, elastic)
// still start and finish where the animated value does.
template <typename Curve>
float pinned(float t, Curve curve) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return curve(t);
}

// Turns an "in" curve into its "out" curve by running it backwards and upside down. For a square
// curve, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
template <typename In>
float mirrored(float t, In in) {
    return pinned(t, [&](float u) { return 1 - in(1 - u); });
}

// Plays the "in" curve at half size, then its mirror image. For a square curve, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
template <typename In>
float halves(float t, In in) {
    return pinned(t, [&](float u) { return u < 0.5f ? in(2 * u) / 2 : 1 - in(2 - 2 * u) / 2; });
}

float sineCurve(float t) {
    return 1 - math::cos(t * kPi / 2);
}

float exponentialCurve(float t) {
    return math::exp2(10 * (t - 1));
}

// Negative while t is below overshoot / (overshoot + 1), about 0.63 for the usual overshoot, and
// exactly 1 at t = 1.
auto backCurve(float overshoot) {
    return [overshoot](float t) { return t * t * ((overshoot + 1) * t - overshoot); };
}

auto powerCurve(float rate) {
    return [rate](float t) { return math::pow(t, rate); };
}

auto elasticCurve(float period) {
    // The quarter-period shift makes the wave reach exactly 1 at t = 1.
    return [period](float t) {
        float shift = period / 4;
        return -exponentialCurve(t) * math::sin((t - 1 - shift) * 2 * kPi / period);
    };
}

float bounceOutCurve(float t) {
    // Four parabolic arcs, each a quarter as high as the one before.
    constexpr float kSpan = 2.75f;
    // With this factor an arc rises by the square of its distance from the middle, counted in
    // units of 1 / kSpan. The second arc's edges lie 0.5 from its middle, so it climbs from 0.75
    // by 0.25 and meets its neighbours at 1.
    constexpr float kSteepness = kSpan * kSpan;
    auto arc = [&](float middle, float floor) {
        float u = t - middle / kSpan;
        return kSteepness * u * u + floor;
    };
    if (t < 1 / kSpan)
        return arc(0, 0);
    if (t < 2 / kSpan)
        return arc(1.5f, 0.75f);
    if (t < 2.5f / kSpan)
        return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// The "in" form that halves() needs for the in-out bounce.
float bounceInCurve(float t) {
    return 1 - bounceOutCurve(1 - t);
}

}  // namespace

namespace easing {

// Holds the start value until the very end, then jumps.
float instant(float t) {
    return t >= 1 ? 1.0f : 0.0f;
}
float linear(float t) {
    return pinned(t, [](float u) { return u; });
}

float sineIn(float t) {
    return pinned(t, sineCurve);
}
float sineOut(float t) {
    return mirrored(t, sineCurve);
}
float sineInOut(float t) {
    return halves(t, sineCurve);
}

float powerIn(float t, float rate) {
    return pinned(t, powerCurve(rate));
}
float powerOut(float t, float rate) {
    return mirrored(t, powerCurve(rate));
}
float powerInOut(float t, float rate) {
    return halves(t, powerCurve(rate));
}

float cubicIn(float t) {
    return powerIn(t, 3);
}
float cubicOut(float t) {
    return powerOut(t, 3);
}
float cubicInOut(float t) {
    return powerInOut(t, 3);
}

float exponentialIn(float t) {
    return pinned(t, exponentialCurve);
}
float exponentialOut(float t) {
    return mirrored(t, exponentialCurve);
}
float exponentialInOut(float t) {
    return halves(t, exponentialCurve);
}

float backIn(float t) {
    return pinned(t, backCurve(kBackOvershoot));
}
float backOut(float t) {
    return mirrored(t, backCurve(kBackOvershoot));
}
float backInOut(float t) {
    return halves(t, backCurve(kBackInOutOvershoot));
}

float elasticIn(float t, float period) {
    return pinned(t, elasticCurve(period));
}
float elasticOut(float t, float period) {
    return mirrored(t, elasticCurve(period));
}
float elasticInOut(float t, float period) {
    return halves(t, elasticCurve(period));
}

float bounceIn(float t) {
    return pinned(t, bounceInCurve);
}
float bounceOut(float t) {
    return pinned(t, bounceOutCurve);
}
float bounceInOut(float t) {
    return halves(t, bounceInCurve);
}

}  // namespace easing

namespace {

/// The last values of the curves, by curve, parameter and progress. A battle eases a couple of
/// thousand keyframe tracks a frame, and its hit sparks, all started on a frame and stepped
/// by the same frame time, meet the same few progress values over and over; each curve is a
/// pure function, so a value kept is the value computed, to the bit, for a few instructions
/// where the sine curves take about a hundred.
class RememberedCurves {
public:
    float at(const EaseCurve& curve, float t, float parameter) {
        const uint64_t key =
            uint64_t{std::bit_cast<uint32_t>(parameter)} << 32 | std::bit_cast<uint32_t>(t);
        // 0 marks a slot not yet used.
        const uint32_t kind = static_cast<uint32_t>(curve.kind) + 1;
        const auto mixed =
            static_cast<uint32_t>(key ^ (key >> 29) ^ (uint64_t{kind} << 20)) * 0x9e3779b1u;
        Entry& entry = entries_[mixed >> (32 - kSlotBits)];
        if (entry.key == key && entry.kind == kind)
            return entry.value;
        entry = {key, kind, curve.at(t, parameter)};
        return entry.value;
    }

private:
    static constexpr unsigned kSlotBits = 9;
    struct Entry {
        uint64_t key = 0;
        uint32_t kind = 0;
        float value = 0;
    };

    std::array<Entry, size_t{1} << kSlotBits> entries_{};
};

}  // namespace

float ease(EaseKind kind, float t, float parameter) {
    const EaseCurve& curve = easeCurve(kind);
    parameter = parameter > 0 ? parameter : curve.usualParameter;
    // Linear and instant cost less than a look-up.
    if (curve.kind == EaseKind::Linear || curve.kind == EaseKind::Instant)
        return curve.at(t, parameter);
    // One table per thread: worlds stepped on other threads (tests) keep their own.
    thread_local RememberedCurves remembered;
    return remembered.at(curve, t, parameter);
}

// The code is an index into kEaseCurves, so the order of that table matters to whoever stores
// codes.
std::optional<EaseKind> easeKindFromCode(uint32_t code) {
    if (code >= std::size(kEaseCurves))
        return std::nullopt;
    return kEaseCurves[code].kind;
}

std::optional<EaseKind> easeKindFromName(std::string_view name) {
    for (const EaseCurve& curve : kEaseCurves) {
        if (curve.name == name)
            return curve.kind;
    }
    return std::nullopt;
}

}  // namespace reef
