// A scratch resource folder with pictures written at run time, and clean
// texture and frame caches around every test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"

namespace testing_support {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

enum class PictureKind { Png, Jpeg };

/// Writes a `width` × `height` picture whose pixel (x, y) from the top left is `paint(x, y)`.
inline bool writePicture(const std::string& path, int width, int height, PictureKind kind,
                         const std::function<Pixel(int, int)>& paint) {
    // RGBA32 names the byte order in memory, so bytes 0 to 3 of a pixel are r, g, b and a on any
    // machine.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Pixel p = paint(x, y);
            uint8_t* out = row + x * 4;
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    // JPEG is lossy and has no alpha channel, so a picture saved that way reads back only roughly
    // as painted and without p.a. Both savers return 0 on success.
    bool saved = kind == PictureKind::Png ? IMG_SavePNG(surface, path.c_str()) == 0
                                          : IMG_SaveJPG(surface, path.c_str(), 95) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

/// A plain picture of one colour.
inline bool writePicture(const std::string& path, int width, int height,
                         PictureKind kind = PictureKind::Png, Pixel colour = {255, 255, 255, 255}) {
    return writePicture(path, width, height, kind, [colour](int, int) { return colour; });
}

// Binary mode keeps line ends exactly as the test wrote them on every platform.
inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test its own resource root, so a picture written to file("a.png") is found by the
// engine as "a.png". The caches and FileUtils are shared singletons that outlive a test, so they
// are cleaned on both sides: before, against what earlier code left, and after, so that nothing
// loaded here reaches the next test. A subclass that overrides SetUp or TearDown must call these.
class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resources = scratchDirectory("resources");
        reef::FileUtils::getInstance()->setDefaultResourceRoot(resources);
        clearCaches();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the caches empty while the scratch root is still set, and the
        // base class resets the director last.
        clearCaches();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }
    static void clearCaches() {
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
    }
    std::string file(const std::string& name) const { return resources + "/" + name; }

    std::string resources;
    RecordingRenderer renderer;
};

}  // namespace testing_support
