// Colours and gradients of recipes, turned into cairo sources.
//   colour:   "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] from 0 to 255
//   gradient: {"linear": [x0, y0, x1, y1], "stops": [[0, colour], [1, colour]]}
//             {"radial": [cx, cy, r]} or {"radial": [fx, fy, fr, cx, cy, r]} with stops
//   "none":   no paint at all
#pragma once

#include <memory>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "Scope.h"

namespace artgen {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

/// The colour a value stands for. Throws ArtError.
Color parseColor(const nlohmann::json& value, const Scope& scope);

/// A cairo source for a paint value; null for "none". Gradient coordinates are in the user
/// space current when the source is set. Throws ArtError.
PatternPtr makePaint(const nlohmann::json& value, const Scope& scope);

}  // namespace artgen
