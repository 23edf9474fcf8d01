#include "reef/platform/DesktopCodecs.h"

#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace reef {

void installDesktopCodecs() {
    // Process-long: fonts opened through the rasterizer may be kept until exit.
    static SdlImageDecoder decoder;
    static SdlFontRasterizer rasterizer;
    ImageDecoder::install(&decoder);
    FontRasterizer::install(&rasterizer);
}

}  // namespace reef
