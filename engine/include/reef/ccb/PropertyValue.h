// A property or keyframe value as a list of items, one per field of its
// layout (SceneFormat.h): what the timeline player keeps as base values and
// keyframes, and what the scene compiler reads from and writes to text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "reef/ccb/SceneFormat.h"

namespace reef {

/// Bool for Bool fields, an integer for Int, UInt, Byte and enumeration fields, float
/// for Float fields, the text itself for String fields.
using ValueItem = std::variant<bool, int64_t, float, std::string>;
using PropertyValue = std::vector<ValueItem>;

/// Whether `value` has one item of the right kind per field of `layout`.
bool valueFitsLayout(const PropertyValue& value, std::span<const ValueField> layout);

}  // namespace reef
