// The desktop's font rasterizer: SDL_ttf, which needs no display, so labels
// measure and draw headless too. The font library starts on the first open
// and stays up for the life of the process.
#pragma once

#include "reef/render/FontRasterizer.h"

namespace reef {

class SdlFontRasterizer : public FontRasterizer {
public:
    std::unique_ptr<FontFace> open(const std::string& file, int pointSize,
                                   std::string& error) override;
};

}  // namespace reef
