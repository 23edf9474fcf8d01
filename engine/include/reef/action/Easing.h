// Easing curves: pure functions that map a linear progress 0..1 to an eased one.
//
// Every curve starts at exactly 0 and ends at exactly 1; input outside 0..1 is
// clamped. Each family is defined by its "in" curve; the "out" curve is its
// mirror, 1 - in(1 - t), and the "in-out" curve runs the "in" curve over the
// first half and the "out" curve over the second. Back and elastic curves
// overshoot between the ends. Used by the ease actions and by the timeline
// player's keyframe easing.
#pragma once

#include <cstdint>

namespace reef {

/// Every easing curve, for code that picks one from data (keyframes, tables).
enum class EaseKind : uint8_t {
    Instant,  ///< holds 0 until the end, then jumps to 1
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    PowerIn,  ///< t to the power of the rate
    PowerOut,
    PowerInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,  ///< oscillates with the period, growing towards the end
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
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

/// Whether the curves of `kind` read a parameter: the rate of the power ones, the period of the
/// elastic ones.
constexpr bool usesParameter(EaseKind kind) {
    switch (kind) {
        case EaseKind::PowerIn:
        case EaseKind::PowerOut:
        case EaseKind::PowerInOut:
        case EaseKind::ElasticIn:
        case EaseKind::ElasticOut:
        case EaseKind::ElasticInOut:
            return true;
        default:
            return false;
    }
}

/// The curve that plays `kind` backwards: in and out swap; in-out, linear and instant stay
/// (instant has no mirror among the kinds).
constexpr EaseKind reversed(EaseKind kind) {
    switch (kind) {
        case EaseKind::SineIn:
            return EaseKind::SineOut;
        case EaseKind::SineOut:
            return EaseKind::SineIn;
        case EaseKind::PowerIn:
            return EaseKind::PowerOut;
        case EaseKind::PowerOut:
            return EaseKind::PowerIn;
        case EaseKind::CubicIn:
            return EaseKind::CubicOut;
        case EaseKind::CubicOut:
            return EaseKind::CubicIn;
        case EaseKind::ExponentialIn:
            return EaseKind::ExponentialOut;
        case EaseKind::ExponentialOut:
            return EaseKind::ExponentialIn;
        case EaseKind::BackIn:
            return EaseKind::BackOut;
        case EaseKind::BackOut:
            return EaseKind::BackIn;
        case EaseKind::ElasticIn:
            return EaseKind::ElasticOut;
        case EaseKind::ElasticOut:
            return EaseKind::ElasticIn;
        case EaseKind::BounceIn:
            return EaseKind::BounceOut;
        case EaseKind::BounceOut:
            return EaseKind::BounceIn;
        default:
            return kind;
    }
}

}  // namespace easing

/// The curve of `kind` at progress `t`. `parameter` is the rate of the power curves and the period
/// of the elastic ones; zero or less picks the usual value. Other curves ignore it.
float ease(EaseKind kind, float t, float parameter = 0);

}  // namespace reef
