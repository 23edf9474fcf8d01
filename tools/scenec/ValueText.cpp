/*
 * Converts property and keyframe values between JSON and typed items, guided by a layout that
 * gives one field kind per item. Reading runs from valueFromJson through itemFromJson, which
 * checks kind and range and throws SceneSourceError with the place in the text; writing mirrors it
 * from valueToJson through itemToJson. The two switches must agree on the C++ type an item holds
 * for a field: integer kinds and enumeration codes are both kept as int64_t.
 */
#include "ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "SceneSourceError.h"

namespace scenec {
namespace {

using reef::ValueField;
using Json = nlohmann::json;

int64_t integerFromJson(const Json& text, int64_t low, int64_t high, const std::string& where) {
    // The JSON library stores a number written as 3.0 as a float, so it is refused here although
    // its value is whole.
    if (!text.is_number_integer())
        throw SceneSourceError(where + ": expected an integer");
    // An unsigned number above INT64_MAX would not survive the conversion to int64_t, so it
    // becomes high + 1 and fails the range check below. This relies on high being less than
    // INT64_MAX, as it is for the callers here.
    int64_t number = text.is_number_unsigned() && text.get<uint64_t>() > INT64_MAX
                         ? high + 1
                         : text.get<int64_t>();
    if (number < low || number > high) {
        throw SceneSourceError(where + ": " + text.dump() + " is out of range");
    }
    return number;
}

reef::ValueItem itemFromJson(const Json& text, ValueField field, const std::string& where) {
    switch (field) {
        case ValueField::Float:
            return floatFromJson(text, where);
        case ValueField::Int:
            return integerFromJson(text, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max(), where);
        case ValueField::UInt:
            return integerFromJson(text, 0, std::numeric_limits<uint32_t>::max(), where);
        case ValueField::Byte:
            return integerFromJson(text, 0, 255, where);
        case ValueField::Bool:
            if (!text.is_boolean())
                throw SceneSourceError(where + ": expected true or false");
            return text.get<bool>();
        case ValueField::String:
            if (!text.is_string())
                throw SceneSourceError(where + ": expected a string");
            return text.get<std::string>();
        default: {
            // The remaining fields are enumerations, accepted by name alone: a numeric code fails
            // like a misspelt name does.
            auto code = text.is_string() ? reef::enumFieldFromName(field, text.get<std::string>())
                                         : std::nullopt;
            if (!code)
                throw SceneSourceError(where + ": unknown name " + text.dump());
            return int64_t{*code};
        }
    }
}

// The std::get type has to match what itemFromJson stored for the same field, otherwise it throws.
Json itemToJson(const reef::ValueItem& item, ValueField field) {
    switch (field) {
        case ValueField::Float:
            return floatToJson(std::get<float>(item));
        case ValueField::Bool:
            return std::get<bool>(item);
        case ValueField::String:
            return std::get<std::string>(item);
        case ValueField::Int:
        case ValueField::UInt:
        case ValueField::Byte:
            return std::get<int64_t>(item);
        default:
            return std::string(
                reef::enumFieldName(field, static_cast<uint32_t>(std::get<int64_t>(item))));
    }
}

}  // namespace

float floatFromJson(const Json& text, const std::string& where) {
    if (!text.is_number())
        throw SceneSourceError(where + ": expected a number");
    // The shortest text of the largest float reads back a little above it; such
    // numbers round to it, as they would in a float.
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr double kRoundsToLargest = kLargest * (1 + 0x1p-24);
    double number = text.get<double>();
    if (!std::isfinite(number) || std::fabs(number) >= kRoundsToLargest) {
        throw SceneSourceError(where + ": " + text.dump() + " does not fit a float");
    }
    // A double beyond the float range must not be cast directly, as C++ leaves the result
    // undefined; 3.4028235e38 is such a number and is first brought down to the largest float.
    return static_cast<float>(std::clamp(number, -kLargest, kLargest));
}

Json floatToJson(float number) {
    bool negativeZero = number == 0 && std::signbit(number);
    // Whole numbers are written without a fraction, so 2.0f becomes 2. Negative zero stays a
    // floating-point number because an integer 0 would lose its sign.
    if (number == std::trunc(number) && std::fabs(number) < 1e9f && !negativeZero) {
        return static_cast<int64_t>(number);
    }
    char buffer[32];
    // Widening the float directly would print 0.1f as 0.10000000149011612. Its shortest digits,
    // "0.1", are read back as a double instead, and that double prints as 0.1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    double shortest = 0;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}

reef::PropertyValue valueFromJson(const Json& text, std::span<const ValueField> layout,
                                  const std::string& where) {
    reef::PropertyValue value;
    // A one-field layout takes the bare scalar, so [5] is refused where 5 is expected.
    if (layout.size() == 1) {
        value.push_back(itemFromJson(text, layout[0], where));
        return value;
    }
    if (!text.is_array() || text.size() != layout.size()) {
        throw SceneSourceError(where + ": expected an array of " + std::to_string(layout.size()) +
                               " values");
    }
    for (size_t i = 0; i < layout.size(); ++i) {
        // The index joins the place, so a bad second item of "size" is reported at "size[1]".
        value.push_back(itemFromJson(text[i], layout[i], where + "[" + std::to_string(i) + "]"));
    }
    return value;
}

// Expects one item per layout field in layout order, which is how valueFromJson builds a value.
Json valueToJson(const reef::PropertyValue& value, std::span<const ValueField> layout) {
    if (layout.size() == 1)
        return itemToJson(value[0], layout[0]);
    Json array = Json::array();
    for (size_t i = 0; i < layout.size(); ++i)
        array.push_back(itemToJson(value[i], layout[i]));
    return array;
}

}  // namespace scenec
