/*
 * Holds the process-wide picture decoder as a plain pointer, null until install and never deleted
 * here.
 */
#include "reef/render/ImageDecoder.h"

namespace reef {
namespace {

ImageDecoder* installedDecoder = nullptr;

}  // namespace

void ImageDecoder::install(ImageDecoder* decoder) {
    installedDecoder = decoder;
}

ImageDecoder* ImageDecoder::installed() {
    return installedDecoder;
}

}  // namespace reef
