// Writing a surface as a PNG file, with every write and the close checked.
#pragma once

#include <string>

struct SDL_Surface;

namespace reef {

/// Writes `surface` to `path` as a PNG; false (logged, naming the reason) when any write or
/// the close fails, in which case a partly written regular file is removed.
bool savePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace reef
