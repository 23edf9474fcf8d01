// The desktop's picture decoder: SDL_image, which needs no display.
#pragma once

#include "reef/render/ImageDecoder.h"

namespace reef {

class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, DecodedImage& image,
                std::string& error) override;
};

}  // namespace reef
