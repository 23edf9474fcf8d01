// Writing a screenshot: the offscreen frame (1024 x 768, the title's background drawn
// over it) saved as a PNG by the platform, against SDL_image's IMG_SavePNG of the same
// pixels (what the platform used before), in the same run.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/platform/Platform.h"
#include "reef/render/ImageDecoder.h"
#include "reef/render/SoftwareRenderer.h"
#include "reef/render/Texture2D.h"

namespace {

// Prepares one rendered 1024 x 768 frame and times two ways of turning it into a PNG file.
// TitleFrame does the untimed work: it decodes the background, draws it on a headless platform and
// chooses the output path. One benchmark then has the platform save its frame, while the other
// wraps the renderer's pixels in an SDL surface for SDL_image. Each iteration overwrites the same
// file, and the frame is not redrawn in between.
constexpr int kWidth = 1024, kHeight = 768;

/// A headless platform whose frame shows the title's background.
struct TitleFrame {
    TitleFrame() {
        reef::installDesktopCodecs();
        std::ifstream in(std::string(FISHING_BINARY_DIR) + "/assets/ios/ccbResources/title_bg.jpg",
                         std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        reef::DecodedImage image;
        std::string error;
        if (!reef::ImageDecoder::installed()->decode(bytes, image, error))
            std::fprintf(stderr, "Screenshot bench: no title background: %s\n", error.c_str());
        texture = reef::Texture2D::createWithPixels(image.width, image.height, image.pixels);
        texture->retain();
        reef::Director::getInstance()->reset();
        reef::Director::getInstance()->setFrameSize({kWidth, kHeight});
        // The design size equals the frame size, so one design unit covers one pixel and the quad
        // below fills the frame without bars.
        reef::Director::getInstance()->setDesignResolutionSize(kWidth, kHeight,
                                                               reef::ResolutionPolicy::ShowAll);
        platform = reef::Platform::createHeadless({kWidth, kHeight});
        platform->beginFrame();
        const reef::Color4B white;
        // v runs against y: the corners at y = 0 have v = 1 and those at y = 768 have v = 0.
        const reef::Vertex corners[4] = {{{0, 0}, 0, 1, white},
                                         {{kWidth, 0}, 1, 1, white},
                                         {{0, kHeight}, 0, 0, white},
                                         {{kWidth, kHeight}, 1, 0, white}};
        platform->renderer().drawQuad(texture, corners, reef::BlendMode::Alpha);
        platform->present();
        // The process id keeps benchmark processes running at the same time from writing to one
        // file.
        path = "/tmp/reef_screenshot_bench_" + std::to_string(getpid()) + ".png";
    }
    // Gives back the constructor's retain and deletes the last PNG written.
    ~TitleFrame() {
        texture->release();
        std::remove(path.c_str());
    }
    reef::Texture2D* texture = nullptr;
    std::unique_ptr<reef::Platform> platform;
    std::string path;
};

void ScreenshotPngWritten(benchmark::State& state) {
    TitleFrame frame;
    for (auto _ : state) {
        if (!frame.platform->saveScreenshot(frame.path))
            state.SkipWithError("the screenshot was not written");
    }
}
BENCHMARK(ScreenshotPngWritten)->Unit(benchmark::kMillisecond);

void ScreenshotPngThroughSdlImage(benchmark::State& state) {
    TitleFrame frame;
    auto* software = dynamic_cast<reef::SoftwareRenderer*>(&frame.platform->renderer());
    const std::vector<uint32_t>& pixels = software->pixels();
    // The surface borrows the renderer's pixels without copying them, so they must stay in place
    // until it is freed. The pitch is 1024 * 4 = 4096 bytes a row, and RGBA32 means red, green,
    // blue, alpha in memory order on either endianness.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), kWidth, kHeight,
                                           32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) {
        if (IMG_SavePNG(surface, frame.path.c_str()) != 0)
            state.SkipWithError("the screenshot was not written");
    }
    // Frees only the surface, since the pixels still belong to the renderer; frame is destroyed
    // after this.
    SDL_FreeSurface(surface);
}
BENCHMARK(ScreenshotPngThroughSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
