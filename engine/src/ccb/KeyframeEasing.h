// The easing curves of keyframe segments: progress 0..1 in, shaped progress
// out (elastic and back curves overshoot).
#pragma once

#include "reef/ccb/SceneFormat.h"

namespace reef {

/// Instant holds 0 until the end; a parameter of 0 means the curve's usual one
/// (rate 3 for the cubic curves, period 0.3 for the elastic ones).
float easeKeyframe(KeyframeEasing easing, float parameter, float progress);

}  // namespace reef
