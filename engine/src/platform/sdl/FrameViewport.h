// Where the director's show-all viewport lands in an output of some pixels: the
// mapping both renderers draw with. The output may have more pixels than the
// frame the director knows (a HiDPI window).
#pragma once

#include "reef/render/SoftwareRenderer.h"

namespace reef {

/// `outputWidth` tells how many pixels the output has for each of the frame's.
PixelViewport frameViewport(int outputWidth);

}  // namespace reef
