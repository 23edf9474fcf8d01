// A property or keyframe value between its text form and its items: one JSON
// scalar for a one-field layout, an array for longer ones; enumeration fields
// by name ("percent"), floats written in the shortest form that reads back
// to the same 32-bit number.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/SceneFormat.h"

namespace scenec {

/// Throws SceneSourceError naming `where` when the text does not fit the layout.
reef::PropertyValue valueFromJson(const nlohmann::json& text,
                                  std::span<const reef::ValueField> layout,
                                  const std::string& where);
nlohmann::json valueToJson(const reef::PropertyValue& value,
                           std::span<const reef::ValueField> layout);
/// A float as the shortest decimal that reads back to the same float.
nlohmann::json floatToJson(float number);
/// A finite number that fits a float, or a SceneSourceError naming `where`.
float floatFromJson(const nlohmann::json& text, const std::string& where);

}  // namespace scenec
