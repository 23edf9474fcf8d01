// Shared arithmetic of the colour and opacity actions.
#pragma once

#include <cstdint>

#include "reef/base/Color.h"

namespace reef {

/// The byte at `progress` of the way from `from` to `to`, rounded; eased overshoots are clamped.
inline uint8_t interpolateByte(float from, float to, float progress) {
    float value = from + (to - from) * progress;
    return roundedByte(value);
}

}  // namespace reef
