/*
 * Checks that a decoded value has exactly the fields a layout asks for, in number, order and type.
 * Floats, flags and strings have their own alternatives, while the remaining kinds of field are
 * all held as int64_t, just as SceneFileParser::readValue stores them. An empty layout fits only
 * an empty value.
 */
#include "reef/ccb/PropertyValue.h"

namespace reef {

bool valueFitsLayout(const PropertyValue& value, std::span<const ValueField> layout) {
    // Must come first, since the loop indexes value by positions of the layout.
    if (value.size() != layout.size())
        return false;
    for (size_t i = 0; i < layout.size(); ++i) {
        bool fits = false;
        switch (layout[i]) {
            case ValueField::Float:
                fits = std::holds_alternative<float>(value[i]);
                break;
            case ValueField::Bool:
                fits = std::holds_alternative<bool>(value[i]);
                break;
            case ValueField::String:
                fits = std::holds_alternative<std::string>(value[i]);
                break;
            // Integers, bytes and codes share this case. Their range is not examined here, only
            // the type that holds them.
            default:
                fits = std::holds_alternative<int64_t>(value[i]);
                break;
        }
        if (!fits)
            return false;
    }
    return true;
}

}  // namespace reef
