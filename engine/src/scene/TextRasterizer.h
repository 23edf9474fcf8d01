// Lays text out in lines and draws it as white pixels whose alpha is the glyph
// coverage, so a label can tint it with its colour when drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/render/FontFace.h"
#include "reef/scene/LabelTTF.h"

namespace reef {

struct RasterizedText {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  ///< rows from the top, 0xAABBGGRR
};

/// Text in UTF-8; "\n" starts a new line. With a dimensions width the lines wrap at it
/// (at a space when there is one, else between characters) and the picture has that
/// width; with a dimensions height the picture has that height and the text block is
/// placed in it vertically, clipped if it does not fit. A zero dimension follows the text.
RasterizedText rasterizeText(const FontFace* font, const std::string& text, const Size& dimensions,
                             TextAlignment horizontal, VerticalTextAlignment vertical);

}  // namespace reef
