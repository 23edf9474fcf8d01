// The text index of an atlas: which rectangle of the atlas picture each frame is.
//   reef-atlas 1
//   texture <picture file name, next to the index>
//   frame <name> <x> <y> <w> <h> <rotated 0|1> <offsetX> <offsetY> <originalW> <originalH>
// docs/atlas-format.md describes the format.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas, origin top left
    /// From the centre of the untrimmed picture to the centre of the kept part, x to the
    /// right and y upwards; 0 for untrimmed frames.
    double offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
};

/// The index text of an atlas whose picture file is `textureName`.
std::string formatAtlasIndex(const std::string& textureName, const std::vector<AtlasFrame>& frames);

}  // namespace artgen
