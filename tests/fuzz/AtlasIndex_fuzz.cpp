// Feeds arbitrary bytes to the sprite-frame cache as an atlas index next to a small picture.
// Every frame it keeps must have finite, non-negative geometry inside the picture.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"

namespace {

constexpr int kPictureSide = 64;

const std::filesystem::path& resources() {
    static const std::filesystem::path folder = [] {
        const auto& dir = fuzz_support::scratchFolder("atlas");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureSide, kPictureSide, 32,
                                                              SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(surface, (dir / "a.png").c_str());
        SDL_FreeSurface(surface);
        return dir;
    }();
    return folder;
}

bool finite(float value) {
    return std::isfinite(value);
}

void checkFrame(const reef::SpriteFrame& frame) {
    const reef::Rect& rect = frame.getRect();
    fuzz_support::check(finite(rect.origin.x) && finite(rect.origin.y) && finite(rect.size.width) &&
                            finite(rect.size.height),
                        "a kept frame's rectangle is finite");
    fuzz_support::check(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width >= 0 &&
                            rect.size.height >= 0 && rect.getMaxX() <= kPictureSide &&
                            rect.getMaxY() <= kPictureSide,
                        "a kept frame lies inside its picture");
    fuzz_support::check(finite(frame.getOffset().x) && finite(frame.getOffset().y) &&
                            finite(frame.getOriginalSize().width) &&
                            finite(frame.getOriginalSize().height),
                        "a kept frame's offset and original size are finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (reef::setLogSink([](const std::string&) {}), reef::installDesktopCodecs(),
                         reef::FileUtils::getInstance()->setDefaultResourceRoot(resources()), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    fuzz_support::writeFile(resources() / "x.atlas", text);
    // Textures and frames are autoreleased: the pool of each input lets them go.
    reef::AutoreleasePool pool;
    reef::SpriteFrameCache* cache = reef::SpriteFrameCache::getInstance();
    // Each input starts from empty caches: an index may name its picture in many ways
    // ("a.png", "./a.png", ...), each a texture of its own, which would pile up across inputs.
    cache->removeSpriteFrames();
    reef::TextureCache::getInstance()->removeAllTextures();
    cache->addSpriteFramesWithFile("x.atlas");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("frame "))
            continue;
        std::string name = line.substr(6, line.find(' ', 6) - 6);
        if (cache->hasSpriteFrame(name))
            checkFrame(*cache->spriteFrameByName(name));
    }
    return 0;
}
