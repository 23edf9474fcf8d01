// Turns the bytes of a picture file into pixels. The engine links no picture
// library of its own: a platform installs a decoder when it opens (see
// reef/platform/DesktopCodecs.h), and TextureCache decodes through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {

/// Pixels as Texture2D keeps them: rows from the top, straight alpha, 0xAABBGGRR.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    /// Decodes a whole PNG or JPEG file; false, with `error` saying why, when it cannot.
    virtual bool decode(const std::vector<uint8_t>& bytes, DecodedImage& image,
                        std::string& error) = 0;
    /// Whether decode() may take these bytes on another thread, and if so the picture's size
    /// (read from its header). None may by default.
    virtual bool decodesOnAnyThread(const std::vector<uint8_t>& bytes, int& width,
                                    int& height) const {
        (void)bytes;
        (void)width;
        (void)height;
        return false;
    }

    /// Makes `decoder` the one every picture load goes through (null: none). Not owned:
    /// it must outlive its use.
    static void install(ImageDecoder* decoder);
    /// The installed decoder, or null when no platform installed one.
    static ImageDecoder* installed();
};

}  // namespace reef
