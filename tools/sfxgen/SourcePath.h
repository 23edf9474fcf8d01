// Where a value sits in a sound source, written the way the error messages show it.
#pragma once

#include <string>
#include <string_view>

namespace sfxgen {

/// `layers[0].envelope` from `layers[0]` and `envelope`.
std::string childPath(std::string_view path, std::string_view key);

/// `layers[2]` from `layers` and 2.
std::string elementPath(std::string_view path, size_t index);

/// "<file>: <path>: <problem>", leaving out an empty path.
std::string placedProblem(std::string_view file, std::string_view path, std::string_view problem);

}  // namespace sfxgen
