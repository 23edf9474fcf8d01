// Colours: 8-bit RGB and RGBA, and floating-point RGBA for particles and blending.
#pragma once

#include <cstdint>

namespace reef {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;

    static constexpr Color4F fromBytes(Color4B c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

/// `value` clamped to 0..255 and rounded half away from zero: what std::lround gives after a
/// clamp, without the call into the library (every opacity tween rounds one every frame).
inline uint8_t roundedByte(float value) {
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    const int whole = static_cast<int>(value);
    // Exact: a float minus its whole part loses no bits.
    return static_cast<uint8_t>(value - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

/// How a drawn quad combines with what is already there.
enum class BlendMode : uint8_t {
    Alpha,     ///< source over, straight alpha
    Additive,  ///< source added to the destination (glows, particles)
};

}  // namespace reef
