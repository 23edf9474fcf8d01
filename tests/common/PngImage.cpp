/*
 * Turns a drawn frame into pixels a test can examine. renderOffscreen draws one frame, has the
 * platform write it as a PNG and passes the path to load, which decodes it into packed RGBA bytes;
 * near then compares such colours. A failed decode gives an empty image, so check empty() before
 * reading pixels.
 */
#include "PngImage.h"

#include <SDL_image.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/platform/Platform.h"

namespace testing_support {

PngImage PngImage::load(const std::string& path) {
    PngImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.pixels_.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so the source steps by pitch bytes while the copy is packed by
        // width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            image.pixels_[static_cast<size_t>(y) * rgba->w + x] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

PngImage renderOffscreen(reef::Platform& platform, const std::string& name) {
    platform.beginFrame();
    reef::Director::getInstance()->drawScene(platform.renderer());
    platform.present();
    const std::string path = scratchDirectory(name) + "/" + name + ".png";
    EXPECT_TRUE(platform.saveScreenshot(path));
    return PngImage::load(path);
}

bool near(const Rgba& a, const Rgba& b, int tolerance) {
    // The uint8_t channels promote to int before subtracting, so 250 - 255 is -5 and not 251.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace testing_support
