// Easing curves: pure functions that map a linear progress 0..1 to an eased one.
//
// Every curve starts at exactly 0 and ends at exactly 1; input outside 0..1 is
// clamped. Each family is defined by its "in" curve; the "out" curve is its
// mirror, 1 - in(1 - t), and the "in-out" curve runs the "in" curve over the
// first half and the "out" curve over the second. Back and elastic curves
// overshoot between the ends. Used by the ease actions and by the timeline
// player's keyframe easing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace reef {

/// Every easing curve, for code that picks one from data (keyframes, tables). The codes
/// are the scene files' easing codes: they are never renumbered, new kinds go at the end.
enum class EaseKind : uint8_t {
    Instant = 0,  ///< holds 0 until the end, then jumps to 1
    Linear = 1,
    SineIn = 2,
    SineOut = 3,
    SineInOut = 4,
    PowerIn = 5,  ///< t to the power of the rate
    PowerOut = 6,
    PowerInOut = 7,
    CubicIn = 8,
    CubicOut = 9,
    CubicInOut = 10,
    ExponentialIn = 11,
    ExponentialOut = 12,
    ExponentialInOut = 13,
    BackIn = 14,
    BackOut = 15,
    BackInOut = 16,
    ElasticIn = 17,  ///< oscillates with the period, growing towards the end
    ElasticOut = 18,
    ElasticInOut = 19,
    BounceIn = 20,
    BounceOut = 21,
    BounceInOut = 22,
};

namespace easing {

/// The usual rate of the power curves (quadratic).
inline constexpr float kDefaultRate = 2.0f;
/// The usual period of the elastic curves, in units of progress.
inline constexpr float kDefaultPeriod = 0.3f;

float instant(float t);
float linear(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float elasticIn(float t, float period = kDefaultPeriod);
float elasticOut(float t, float period = kDefaultPeriod);
float elasticInOut(float t, float period = kDefaultPeriod);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace easing

/// One easing curve and everything said about it, so that code, scene sources and
/// scene files name the same curve the same way.
struct EaseCurve {
    EaseKind kind;
    std::string_view name;  ///< as scene sources write it ("sineIn")
    EaseKind reversed;      ///< the curve that plays this one backwards: in and out swap
    /// The rate of the power curves or the period of the elastic ones when none is given;
    /// 0 for the curves that take no parameter.
    float usualParameter;
    float (*at)(float t, float parameter);
};

/// Every curve, in code order (instant has no mirror among the kinds and reverses to itself).
inline constexpr EaseCurve kEaseCurves[] = {
    {EaseKind::Instant, "instant", EaseKind::Instant, 0,
     [](float t, float) { return easing::instant(t); }},
    {EaseKind::Linear, "linear", EaseKind::Linear, 0,
     [](float t, float) { return easing::linear(t); }},
    {EaseKind::SineIn, "sineIn", EaseKind::SineOut, 0,
     [](float t, float) { return easing::sineIn(t); }},
    {EaseKind::SineOut, "sineOut", EaseKind::SineIn, 0,
     [](float t, float) { return easing::sineOut(t); }},
    {EaseKind::SineInOut, "sineInOut", EaseKind::SineInOut, 0,
     [](float t, float) { return easing::sineInOut(t); }},
    {EaseKind::PowerIn, "powerIn", EaseKind::PowerOut, easing::kDefaultRate, &easing::powerIn},
    {EaseKind::PowerOut, "powerOut", EaseKind::PowerIn, easing::kDefaultRate, &easing::powerOut},
    {EaseKind::PowerInOut, "powerInOut", EaseKind::PowerInOut, easing::kDefaultRate,
     &easing::powerInOut},
    {EaseKind::CubicIn, "cubicIn", EaseKind::CubicOut, 0,
     [](float t, float) { return easing::cubicIn(t); }},
    {EaseKind::CubicOut, "cubicOut", EaseKind::CubicIn, 0,
     [](float t, float) { return easing::cubicOut(t); }},
    {EaseKind::CubicInOut, "cubicInOut", EaseKind::CubicInOut, 0,
     [](float t, float) { return easing::cubicInOut(t); }},
    {EaseKind::ExponentialIn, "exponentialIn", EaseKind::ExponentialOut, 0,
     [](float t, float) { return easing::exponentialIn(t); }},
    {EaseKind::ExponentialOut, "exponentialOut", EaseKind::ExponentialIn, 0,
     [](float t, float) { return easing::exponentialOut(t); }},
    {EaseKind::ExponentialInOut, "exponentialInOut", EaseKind::ExponentialInOut, 0,
     [](float t, float) { return easing::exponentialInOut(t); }},
    {EaseKind::BackIn, "backIn", EaseKind::BackOut, 0,
     [](float t, float) { return easing::backIn(t); }},
    {EaseKind::BackOut, "backOut", EaseKind::BackIn, 0,
     [](float t, float) { return easing::backOut(t); }},
    {EaseKind::BackInOut, "backInOut", EaseKind::BackInOut, 0,
     [](float t, float) { return easing::backInOut(t); }},
    {EaseKind::ElasticIn, "elasticIn", EaseKind::ElasticOut, easing::kDefaultPeriod,
     &easing::elasticIn},
    {EaseKind::ElasticOut, "elasticOut", EaseKind::ElasticIn, easing::kDefaultPeriod,
     &easing::elasticOut},
    {EaseKind::ElasticInOut, "elasticInOut", EaseKind::ElasticInOut, easing::kDefaultPeriod,
     &easing::elasticInOut},
    {EaseKind::BounceIn, "bounceIn", EaseKind::BounceOut, 0,
     [](float t, float) { return easing::bounceIn(t); }},
    {EaseKind::BounceOut, "bounceOut", EaseKind::BounceIn, 0,
     [](float t, float) { return easing::bounceOut(t); }},
    {EaseKind::BounceInOut, "bounceInOut", EaseKind::BounceInOut, 0,
     [](float t, float) { return easing::bounceInOut(t); }},
};

constexpr bool easeCurvesAreInCodeOrder() {
    for (size_t i = 0; i < std::size(kEaseCurves); ++i) {
        if (static_cast<size_t>(kEaseCurves[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(easeCurvesAreInCodeOrder(), "kEaseCurves[code] must be the curve of that code");

/// The entry of `kind` (linear's for a value outside the kinds).
constexpr const EaseCurve& easeCurve(EaseKind kind) {
    auto code = static_cast<size_t>(kind);
    return kEaseCurves[code < std::size(kEaseCurves) ? code : size_t{1}];
}

/// The kind of a scene file's easing code, or nothing for a code no curve has.
std::optional<EaseKind> easeKindFromCode(uint32_t code);
/// The kind scene sources call `name`, or nothing for a name no curve has.
std::optional<EaseKind> easeKindFromName(std::string_view name);

namespace easing {

/// Whether the curves of `kind` read a parameter: the rate of the power ones, the period of the
/// elastic ones.
constexpr bool usesParameter(EaseKind kind) {
    return easeCurve(kind).usualParameter > 0;
}

/// The curve that plays `kind` backwards: in and out swap; in-out, linear and instant stay.
constexpr EaseKind reversed(EaseKind kind) {
    return easeCurve(kind).reversed;
}

}  // namespace easing

/// The curve of `kind` at progress `t`. `parameter` is the rate of the power curves and the period
/// of the elastic ones; zero or less picks the usual value. Other curves ignore it.
float ease(EaseKind kind, float t, float parameter = 0);

}  // namespace reef
