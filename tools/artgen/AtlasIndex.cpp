/*
 * Builds the whole index text in memory, with the frames in the order given.
 */
#include "AtlasIndex.h"

#include "Expression.h"

namespace artgen {

std::string formatAtlasIndex(const std::string& textureName,
                             const std::vector<AtlasFrame>& frames) {
    std::string text = "reef-atlas 1\ntexture " + textureName + "\n";
    for (const auto& f : frames) {
        // Fields are separated by single spaces and names are not quoted, so a name must hold no
        // whitespace. The constant 0 is the rotated field.
        text += "frame " + f.name + " " + std::to_string(f.x) + " " + std::to_string(f.y) + " " +
                std::to_string(f.width) + " " + std::to_string(f.height) + " 0 " +
                formatNumber(f.offsetX) + " " + formatNumber(f.offsetY) + " " +
                std::to_string(f.originalWidth) + " " + std::to_string(f.originalHeight) + "\n";
    }
    return text;
}

}  // namespace artgen
