/*
 * Turns the paint values of recipes into cairo patterns. makePaint() resolves the value and picks
 * the kind: null for no paint, a gradient for an object, and a solid pattern for the rest, which
 * parseColor() reads as hex text or a list of numbers. Coordinates, stop offsets and stop colours
 * may themselves be references or expressions. The caller owns the returned pattern, and a
 * rejected value throws ArtError.
 */
#include "Paint.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ArtError.h"
#include "Expression.h"

namespace artgen {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Needs a non-empty text, which parseColor() checks, because substr(1) throws on an empty one. One
// digit per channel is divided by 15 and two by 255, so "#f80" and "#ff8800" give the same colour:
// 8 / 15 = 136 / 255. Alpha stays 1 unless it is given.
Color parseHexColor(const std::string& text) {
    const std::string digits = text.substr(1);
    const size_t n = digits.size();
    if (text[0] != '#' || (n != 3 && n != 4 && n != 6 && n != 8))
        throw ArtError("\"" + text +
                       "\" is not a colour (write #rgb, #rgba, #rrggbb or #rrggbbaa)");
    double channels[4] = {1, 1, 1, 1};
    const size_t width = n <= 4 ? 1 : 2;
    for (size_t i = 0; i * width < n; ++i) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            int digit = hexDigit(digits[i * width + k]);
            if (digit < 0)
                throw ArtError("\"" + text + "\" is not a colour (bad hex digit)");
            value = value * 16 + digit;
        }
        channels[i] = width == 1 ? value / 15.0 : value / 255.0;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Color parseColorList(const nlohmann::json& list, const Scope& scope) {
    if (list.size() != 3 && list.size() != 4)
        throw ArtError("a colour list has 3 or 4 numbers from 0 to 255, not " + list.dump());
    double channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < list.size(); ++i)
        channels[i] = number(list[i], scope);
    // Alpha runs from 0 to 255 like the others, so 128 gives about 0.5; values out of range are
    // cut, 300 to 1 and -20 to 0.
    auto unit = [](double v) { return std::clamp(v / 255.0, 0.0, 1.0); };
    return {unit(channels[0]), unit(channels[1]), unit(channels[2]), unit(channels[3])};
}

std::vector<double> numbers(const nlohmann::json& list, const Scope& scope) {
    std::vector<double> result;
    for (const auto& item : list)
        result.push_back(number(item, scope));
    return result;
}

PatternPtr makeGradient(const nlohmann::json& gradient, const Scope& scope) {
    for (const auto& [key, value] : gradient.items()) {
        if (key != "linear" && key != "radial" && key != "stops")
            throw ArtError("unknown gradient key \"" + key +
                           "\" (a gradient has \"linear\" or "
                           "\"radial\", and \"stops\")");
    }
    PatternPtr pattern;
    if (gradient.contains("linear")) {
        const auto& points = *resolve(gradient["linear"], scope).value;
        if (!points.is_array() || points.size() != 4)
            throw ArtError("\"linear\" takes [x0, y0, x1, y1]");
        auto p = numbers(points, scope);
        // The smart pointer holds the pattern from here on, so an error in the stops below still
        // frees it.
        pattern.reset(cairo_pattern_create_linear(p[0], p[1], p[2], p[3]));
    } else if (gradient.contains("radial")) {
        const auto& circles = *resolve(gradient["radial"], scope).value;
        if (!circles.is_array() || (circles.size() != 3 && circles.size() != 6))
            throw ArtError("\"radial\" takes [cx, cy, r] or [fx, fy, fr, cx, cy, r]");
        auto c = numbers(circles, scope);
        // Three numbers make the first circle a point at the same centre, so offset 0 lies at the
        // centre and offset 1 at radius r.
        if (c.size() == 3)
            pattern.reset(cairo_pattern_create_radial(c[0], c[1], 0, c[0], c[1], c[2]));
        else
            pattern.reset(cairo_pattern_create_radial(c[0], c[1], c[2], c[3], c[4], c[5]));
    } else {
        throw ArtError("a gradient needs \"linear\" or \"radial\", found " + gradient.dump());
    }
    // resolve() returns a pointer to what it is given, so the null used when "stops" is absent has
    // to stay alive after the call; it then fails the array check below like any wrong type.
    static const nlohmann::json kNoStops;
    auto found = gradient.find("stops");
    const auto& stops = *resolve(found == gradient.end() ? kNoStops : *found, scope).value;
    if (!stops.is_array() || stops.size() < 2)
        throw ArtError("a gradient needs at least two \"stops\": [[offset, colour], ...]");
    for (const auto& stop : stops) {
        if (!stop.is_array() || stop.size() != 2)
            throw ArtError("a gradient stop is [offset, colour], not " + stop.dump());
        Color color = parseColor(stop[1], scope);
        cairo_pattern_add_color_stop_rgba(pattern.get(), number(stop[0], scope), color.red,
                                          color.green, color.blue, color.alpha);
    }
    return pattern;
}

}  // namespace

Color parseColor(const nlohmann::json& value, const Scope& scope) {
    ScopedValue resolved = resolve(value, scope);
    const auto& v = *resolved.value;
    if (v.is_string() && !v.get_ref<const std::string&>().empty())
        return parseHexColor(v.get<std::string>());
    if (v.is_array())
        return parseColorList(v, *resolved.scope);
    throw ArtError("expected a colour, found " + v.dump());
}

PatternPtr makePaint(const nlohmann::json& value, const Scope& scope) {
    ScopedValue resolved = resolve(value, scope);
    const auto& v = *resolved.value;
    // Has to come before the colour is parsed, where "none" would be refused for lacking the "#".
    if (v.is_string() && v.get_ref<const std::string&>() == "none")
        return nullptr;
    if (v.is_object())
        return makeGradient(v, *resolved.scope);
    Color c = parseColor(v, *resolved.scope);
    return PatternPtr(cairo_pattern_create_rgba(c.red, c.green, c.blue, c.alpha));
}

}  // namespace artgen
