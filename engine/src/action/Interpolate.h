// Shared arithmetic of the colour and opacity actions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace reef {

/// The byte at `progress` of the way from `from` to `to`, rounded; eased overshoots are clamped.
inline uint8_t interpolateByte(float from, float to, float progress) {
    float value = from + (to - from) * progress;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace reef
