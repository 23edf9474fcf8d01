/*
 * Draws without a window by pointing SDL's software renderer at a surface in memory, with
 * SdlRenderer built on top as the renderer the platform offers.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "reef/base/Log.h"

namespace reef {

HeadlessPlatform::HeadlessPlatform(const Size& frameSize) : size_(frameSize) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frameSize.width),
                                              static_cast<int>(frameSize.height), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (surface_)
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_)
        log("Headless platform: no software renderer: %s", SDL_GetError());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Torn down in reverse order of creation: the wrapper holds the SDL renderer, which in turn
    // draws into the surface, so each goes before what it uses.
    renderer_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

std::unique_ptr<Platform> Platform::createHeadless(const Size& frameSize) {
    return std::make_unique<HeadlessPlatform>(frameSize);
}

}  // namespace reef
