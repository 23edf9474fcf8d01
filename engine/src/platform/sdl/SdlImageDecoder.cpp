#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

namespace reef {
namespace {

uint32_t bigEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

/// Whether the file is a PNG that libpng can decode straight into the texture's pixels with
/// the same values as SDL_image: 8 bits per channel, RGB or RGBA, and no colour-space chunk
/// (gAMA, cHRM, sRGB, iCCP), which libpng would apply and SDL_image ignores. The pictures
/// the game ships are all such; other files go through SDL_image.
bool plainPng(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const uint8_t depth = bytes[24], colour = bytes[25], interlace = bytes[28];
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
        return false;
    // The chunks before the image data.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = bigEndian(bytes.data() + at);
        const char* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        if (std::memcmp(type, "IDAT", 4) == 0)
            return true;
        for (const char* colourSpace : {"gAMA", "cHRM", "sRGB", "iCCP", "tRNS"}) {
            if (std::memcmp(type, colourSpace, 4) == 0)
                return false;
        }
        if (length > bytes.size() - at - 12)
            return false;
        at += 12 + size_t(length);
    }
    return false;
}

/// libpng's own reader, into the texture's pixels at once: no surface, no conversion, no
/// copy (a launch decodes several large atlases).
bool decodePlainPng(const std::vector<uint8_t>& bytes, DecodedImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(size_t(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        image = {};
        return false;
    }
    return true;
}

}  // namespace

bool SdlImageDecoder::decodesOnAnyThread(const std::vector<uint8_t>& bytes, int& width,
                                         int& height) const {
    if (!plainPng(bytes))
        return false;
    const uint32_t wide = bigEndian(bytes.data() + 16), high = bigEndian(bytes.data() + 20);
    // No larger than a texture can be (and than the pixel count's int arithmetic allows).
    if (wide == 0 || high == 0 || wide > 16384 || high > 16384)
        return false;
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

bool SdlImageDecoder::decode(const std::vector<uint8_t>& bytes, DecodedImage& image,
                             std::string& error) {
    if (plainPng(bytes))
        return decodePlainPng(bytes, image, error);
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        error = bytes.empty() ? "the file is empty" : IMG_GetError();
        return false;
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness: Texture2D's layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert it: ") + SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * rgba->w, row,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace reef
