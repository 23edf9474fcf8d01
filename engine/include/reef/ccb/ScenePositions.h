// The conversions from the raw numbers of a scene file to the engine's
// positions, sizes and scales. The reader and the timeline player use these
// same functions, so a keyframe lands where the property would have put it.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/ccb/SceneFormat.h"

namespace reef {

/// A raw position to a point in the parent's space; `container` is the parent's size.
Point convertPosition(Point raw, PositionType type, const Size& container, float resolutionScale);
/// A raw size to a content size.
Size convertSize(Size raw, SizeType type, const Size& container, float resolutionScale);
/// A raw scale factor (or float) to the value the node gets.
float convertScale(float raw, ScaleType type, float resolutionScale);

}  // namespace reef
