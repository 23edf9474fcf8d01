/*
 * Maps linear progress to the shape of a keyframe's easing. The helpers mostly describe one
 * direction of a curve; easeKeyframe gets the opposite direction by mirroring, as 1 - f(1 - t),
 * and the in-out forms by joining two half-size copies at t = 0.5.
 */
#include "KeyframeEasing.h"

#include <cmath>
#include <numbers>

namespace reef {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float powerIn(float t, float rate) { return std::pow(t, rate); }
float powerOut(float t, float rate) { return 1 - std::pow(1 - t, rate); }

// Four parabolas that join at 1, with the later three dipping to 0.75, 0.9375 and 0.984375. As
// 7.5625 is 2.75 squared, the first reaches 1 exactly at t = 1 / 2.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Runs below 0 before it rises: with s = 1.70158 the lowest value is about -0.1, near t = 0.42.
float backIn(float t, float s) { return t * t * ((s + 1) * t - s); }

// The elastic wave that settles at 1; `u` runs from 0 to 1.
float elasticOut(float u, float period) {
    // Pins both ends, because at u = 1 the decaying wave may still be up to about 0.001 away from
    // 1.
    if (u <= 0 || u >= 1) return u <= 0 ? 0 : 1;
    return std::pow(2.0f, -10 * u) * std::sin((u - period / 4) * 2 * kPi / period) + 1;
}

}  // namespace

float easeKeyframe(KeyframeEasing easing, float parameter, float t) {
    // One parameter serves as rate or period, depending on the curve; negative values select the
    // defaults too.
    float rate = parameter > 0 ? parameter : 3;
    float period = parameter > 0 ? parameter : 0.3f;
    switch (easing) {
        case KeyframeEasing::Instant: return t >= 1 ? 1 : 0;
        case KeyframeEasing::Linear: return t;
        case KeyframeEasing::CubicIn: return powerIn(t, rate);
        case KeyframeEasing::CubicOut: return powerOut(t, rate);
        case KeyframeEasing::CubicInOut:
            // With rate 3, t = 0.25 gives 0.5 cubed / 2 = 0.0625, and t = 0.75 gives 0.5 + 0.875 /
            // 2 = 0.9375.
            return t < 0.5f ? powerIn(2 * t, rate) / 2 : 0.5f + powerOut(2 * t - 1, rate) / 2;
        case KeyframeEasing::ElasticIn: return 1 - elasticOut(1 - t, period);
        case KeyframeEasing::ElasticOut: return elasticOut(t, period);
        case KeyframeEasing::ElasticInOut:
            return t < 0.5f ? (1 - elasticOut(1 - 2 * t, period)) / 2
                            : 0.5f + elasticOut(2 * t - 1, period) / 2;
        case KeyframeEasing::BounceIn: return 1 - bounceOut(1 - t);
        case KeyframeEasing::BounceOut: return bounceOut(t);
        case KeyframeEasing::BounceInOut:
            return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : 0.5f + bounceOut(2 * t - 1) / 2;
        case KeyframeEasing::BackIn: return backIn(t, kBackOvershoot);
        case KeyframeEasing::BackOut: return 1 - backIn(1 - t, kBackOvershoot);
        case KeyframeEasing::BackInOut: {
            // The larger s makes each half dip by about 0.2, which the halving brings back to the
            // 0.1 of BackIn and BackOut.
            float s = kBackOvershoot * 1.525f;
            return t < 0.5f ? backIn(2 * t, s) / 2 : 0.5f + (1 - backIn(2 - 2 * t, s)) / 2;
        }
        case KeyframeEasing::SineIn: return 1 - std::cos(t * kPi / 2);
        case KeyframeEasing::SineOut: return std::sin(t * kPi / 2);
        case KeyframeEasing::SineInOut: return (1 - std::cos(t * kPi)) / 2;
    }
    return t;
}

}  // namespace reef
