/*
 * Keeps one process-wide rasterizer pointer, null until install sets it and replaced by each later
 * call.
 */
#include "reef/render/FontRasterizer.h"

namespace reef {
namespace {

FontRasterizer* installedRasterizer = nullptr;

}  // namespace

void FontRasterizer::install(FontRasterizer* rasterizer) {
    installedRasterizer = rasterizer;
}

FontRasterizer* FontRasterizer::installed() {
    return installedRasterizer;
}

}  // namespace reef
