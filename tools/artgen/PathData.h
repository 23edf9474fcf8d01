// Outlines written as SVG path data: M L H V C S Q T Z, absolute (upper case) and relative
// (lower case), numbers separated by spaces or commas.
#pragma once

#include <string>

#include <cairo.h>

namespace artgen {

/// Adds the outline `data` to the current path of `cairo`. Throws ArtError for bad data.
void appendPathData(cairo_t* cairo, const std::string& data);

}  // namespace artgen
