// Places the pictures of an atlas: shelves filled tallest first, in the power-of-two atlas
// of the least area that holds them all.
#pragma once

#include <optional>
#include <vector>

namespace artgen {

struct PictureSize {
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    /// Top-left corner of each picture, in the order of the sizes given.
    std::vector<PixelPoint> positions;
};

/// Places pictures of `sizes` with at least `padding` transparent pixels between any two of
/// them and between each and the atlas edge. Nothing when they cannot fit in an atlas of
/// `maxSize` × `maxSize`.
std::optional<AtlasLayout> packAtlas(const std::vector<PictureSize>& sizes, int padding,
                                     int maxSize);

}  // namespace artgen
