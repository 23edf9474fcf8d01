// The desktop's picture decoder: SDL_image, which needs no display.
#pragma once

#include "reef/render/ImageDecoder.h"

namespace reef {

class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, DecodedImage& image,
                std::string& error) override;
    /// Plain PNGs (libpng's own reader, which keeps no state between pictures).
    bool decodesOnAnyThread(const std::vector<uint8_t>& bytes, int& width,
                            int& height) const override;
};

}  // namespace reef
