/*
 * Turns encoded picture bytes into tightly packed RGBA pixels: SDL_image reads them into a
 * surface, which is converted to one fixed layout and copied row by row into the caller's image.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace reef {

bool SdlImageDecoder::decode(const std::vector<uint8_t>& bytes, DecodedImage& image,
                             std::string& error) {
    // The static's initialiser runs SDL_image's setup once, on the first decode; the comma
    // operator discards its result.
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too.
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
        // The surface's rows may be padded, so its pitch steps through the source while the copy
        // takes width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * rgba->w, row,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace reef
